#pragma once
// The win screen's confetti: a burst of paper pieces shot up from the bottom corners of the
// screen that tumble and flutter down and fade out. The pieces are interface images made by the
// scene (children of this element, hidden until Play); the burst moves them on unscaled time,
// so it plays while the game is paused. Its own generator keeps it out of the game's random
// sequences.
//
// Units: canvas units of the element's parent canvas (1080 wide at the reference), seconds.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
class UIImage;
}  // namespace engine

class GameoverConfetti : public engine::Component {
 public:
  static constexpr float k_lifetime = 2.6f;  // seconds a piece falls before it has faded
  static constexpr float k_gravity = 1500;   // canvas units per second squared
  static constexpr float k_drag = 1.6f;      // share of the speed lost per second
  std::vector<engine::UIImage*> Pieces;      // scene references, hidden until Play
  std::vector<engine::Color> Colors;         // paper colours, picked at random

  // Shoots every piece out again from the bottom corners.
  void Play();
  bool IsPlaying() const { return _playing; }

  void Update() override;

 private:
  struct Flight {
    engine::Vec2 position, velocity;
    float spin = 0;   // degrees per second
    float phase = 0;  // flutter phase, radians
    float age = 0;
    engine::Color color;
  };
  std::vector<Flight> _flights;
  engine::Rng _rng{0xC0FFEE};
  bool _playing = false;
};
