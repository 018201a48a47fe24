#pragma once
// A particle effect: bursts and streams of small sprites with a lifetime, for sparkles, splashes,
// explosions and hit marks.
//
// Lifecycle: with playOnAwake (the default) the system clears and plays each time its object
// becomes active, so pooled effects replay when switched on. Play starts it (or does nothing
// while it plays); Stop ends emission and lets the live particles finish (Stop(true) also clears
// them); Clear removes the live particles. When a system has stopped emitting and its last
// particle has died, stopAction runs: Disable deactivates the object (an effect pool takes it
// back), Destroy destroys it.
//
// Emission happens during Update: bursts at their times within each cycle of `duration` seconds
// (looping repeats the cycle), and `rateOverTime` particles per second. A particle starts with a
// lifetime, speed, size, rotation and colour drawn from the start ranges, at a point of the shape
// (Point: the origin, any direction; Circle: anywhere in a disc of `radius`, moving outward;
// Cone: within `coneAngle` degrees either side of `coneDirection`, from a line of `radius` across
// it), and moves under `gravity` (world units per second squared, downward).
// Over its life the colour follows a gradient of two or three keys (times 0..1) multiplying the
// start colour, and the size goes from sizeStartMultiplier to sizeEndMultiplier times its start
// size.
//
// Units: world units and seconds; angles in degrees, counter-clockwise, 0 along +x. The object's
// scale scales positions, speeds, sizes and gravity alike, so scaling an explosion's object
// enlarges it. Local simulation moves live particles with the object; world simulation leaves
// them where they were emitted.
//
// Storage for maxParticles particles is reserved when the system wakes (again when it plays, if
// maxParticles has grown since), so a pooled effect's first play allocates nothing; a full system
// drops new particles rather than growing. Random values come from the system's own generator,
// so effects never disturb the game's random sequences.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/render/Visual.h"

namespace engine {

class ParticleSystem : public Visual {
 public:
  enum class Shape : uint8_t { Point, Circle, Cone };
  enum class SimulationSpace : uint8_t { Local, World };
  enum class StopAction : uint8_t { None, Disable, Destroy };
  struct Range {
    float min = 0, max = 0;
  };
  struct Burst {
    float time = 0;  // seconds into the cycle
    int count = 0;
  };
  struct ColorKey {
    float time = 0;  // 0..1 of the particle's life
    Color color;
  };

  ParticleSystem();

  // Main.
  float duration = 1;  // seconds per emission cycle
  bool looping = false;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  Range startLifetime{1, 1};    // seconds
  Range startSpeed{2, 2};       // world units per second
  Range startSize{0.2f, 0.2f};  // world units, the sprite's height
  Range startRotation{0, 0};    // degrees
  Range angularVelocity{0, 0};  // degrees per second
  Color startColor = Color::White();
  Color startColor2 = Color::White();  // with randomBetweenColors: a random mix of the two
  bool randomBetweenColors = false;
  float gravity = 0;  // world units per second squared, downward
  int maxParticles = 100;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  StopAction stopAction = StopAction::None;

  // Emission.
  float rateOverTime = 0;  // particles per second
  std::vector<Burst> bursts;

  // Shape.
  Shape shape = Shape::Point;
  float radius = 0;          // world units (Circle, Cone)
  float coneAngle = 25;      // degrees either side of the direction
  float coneDirection = 90;  // degrees; 90 is up

  // Over lifetime.
  void SetColorOverLifetime(Color start, Color end);
  void SetColorOverLifetime(Color start, Color middle, Color end, float middleTime = 0.5f);
  void ClearColorOverLifetime() { _colorKeyCount = 0; }
  float sizeStartMultiplier = 1;
  float sizeEndMultiplier = 1;

  // Look. Without a sprite, a soft round dot made at start-up is used.
  SpriteRef sprite;
  BlendMode blend = BlendMode::Alpha;

  void Play();
  void Stop(bool clear = false);
  void Clear();
  // Emits `count` particles at once (outside the bursts), even when stopped.
  void EmitParticles(int count);
  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _playing && _emitting; }
  // Emitting, or with particles still alive.
  bool IsAlive() const { return IsEmitting() || !_particles.empty(); }
  int ParticleCount() const { return int(_particles.size()); }
  // Seconds into the current cycle.
  float PlaybackTime() const { return _time; }

  // Advances the system by `dt` seconds (Update does this with the frame time).
  void Simulate(float dt);

  // The soft dot used when no sprite is set.
  static SpriteRef DefaultSprite();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Emit(DrawContext& ctx) override;
  bool WantsUpdate() const override { return true; }

 private:
  struct Particle {
    Vec2 position;  // local or world, by simulation space
    Vec2 velocity;
    float age, lifetime;
    float size, rotation, angularVelocity;
    Color color;
  };
  void Spawn(int count);
  Color LifetimeColor(float t) const;
  void Finish();

  std::vector<Particle> _particles;
  std::array<ColorKey, 3> _colorKeys;
  int _colorKeyCount = 0;
  Rng _rng;
  float _time = 0;  // seconds into the cycle
  float _rateCarry = 0;
  bool _playing = false;
  bool _emitting = false;
  bool _firstStep = true;  // bursts at time 0 of the cycle are still due
};

}  // namespace engine
