#pragma once
// FXManager owns every short visual effect of the game: particle bursts (dust, deaths, hits,
// sparkles, coins, explosions, the pointer ripple), floating damage numbers and two flying
// sprite effects. It is a service of the persistent set, so one instance serves the menu and
// the battle alike. Callers ask for an effect by operation and a world position and never hold
// the instance:
//
//   if (FXManager::s_Instance) FXManager::s_Instance->SparkleFX(piece->GetObject()->Position());
//   FXManager::s_Instance->DamageFX(enemyPos, -3.7f, Color::White(), 1, 12);  // shows "37"
//
// Pools. Every effect kind has a template (set by FXManagerTemplate, or by a test) and a list of
// pooled copies, all children of one container object named after the template. At creation
// each template gets _instancesPerFX (5) copies, inactive. An instance is free exactly while it is
// inactive: a particle burst deactivates itself when its last particle dies (stop action
// Disable), a tweened effect in its last tween's completion. A burst that finds no free copy
// makes one more and keeps it, so a pool grows under load and never shrinks.
//
// Damage numbers are world labels (TextRenderer, font units of 0.1 world units, so "<size=4>"
// is 0.4 units tall) on the "FX" sorting layer: the internal damage times ten, "{0:0}", with an
// optional damage-type icon from the label's sprite list (index 12 Pierce, 13 Slash, 14 the
// others). `canvas` is a screen canvas bound to the main camera (camera mode, plane distance 1)
// for interface effects; it is bound again whenever the active scene changes.
//
// Numbers that come close together at one spot (a troop hit by a volley, an enemy under several
// guns, two crew side by side) take lanes instead of all rising from the same point: the n-th
// number started within k_damageLaneTime of others near its spot (k_damageLaneRadius) starts from
// the oldest one's spot, moved aside and up by lane n of k_damageLanes, with half the random
// scatter, so "15" and "15" never read as "1515". A lone number moves exactly as described at
// DamageFX.
//
// At creation it registers as s_Instance, unless another effects service is registered
// already: then it destroys its own object at once. s_Instance is cleared when its object is
// destroyed. A missing template or instance makes an operation do nothing.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "Game/EnemyData.h"
#include "Game/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"

namespace engine {
class Canvas;
class Object;
class ParticleSystem;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

class FXManager : public engine::Component {
 public:
  static inline FXManager* s_Instance = nullptr;

  // One effect kind's template: the name of its pool's container and the factory of one copy
  // (its root carries the effect's component: ParticleSystem, SpriteRenderer or TextRenderer).
  struct FXTemplate {
    std::string name;
    engine::Template build;
    explicit operator bool() const { return bool(build); }
  };

  int _instancesPerFX = 5;  // copies made per template at creation

  // Interface effects live here (camera mode, bound to the main camera).
  engine::Canvas* canvas = nullptr;

  // Templates and their pools, in the order SetupPool fills them.
  FXTemplate _radarEffect;
  std::vector<engine::SpriteRenderer*> _radarEffectList;
  FXTemplate _imageLabelEffect;
  std::vector<engine::SpriteRenderer*> _imageLabelEffectList;
  FXTemplate _dustEffect;
  std::vector<engine::ParticleSystem*> _dustEffectList;
  FXTemplate _deathEffectCreature;
  std::vector<engine::ParticleSystem*> _deathEffectCreatureList;
  FXTemplate _deathEffectCreatureSpecial;
  std::vector<engine::ParticleSystem*> _deathEffectCreatureSpecialList;
  FXTemplate _deathEffectSkeleton;
  std::vector<engine::ParticleSystem*> _deathEffectSkeletonList;
  FXTemplate _deathEffectZombie;
  std::vector<engine::ParticleSystem*> _deathEffectZombieList;
  FXTemplate _fireFeedbackEffect;
  std::vector<engine::ParticleSystem*> _fireFeedbackEffectList;
  FXTemplate _laserFeedbackEffect;
  std::vector<engine::ParticleSystem*> _laserFeedbackEffectList;
  FXTemplate _spawnEffect;
  std::vector<engine::ParticleSystem*> _spawnEffectList;
  FXTemplate _fireSpawnEffect;
  std::vector<engine::ParticleSystem*> _fireSpawnEffectList;
  FXTemplate _sparkleEffect;
  std::vector<engine::ParticleSystem*> _sparkleEffectList;
  FXTemplate _goldEffect;
  std::vector<engine::ParticleSystem*> _goldEffectList;
  FXTemplate _coinEffect;
  std::vector<engine::ParticleSystem*> _coinEffectList;
  FXTemplate _buffDamage;
  std::vector<engine::ParticleSystem*> _buffDamageList;
  FXTemplate _heal;
  std::vector<engine::ParticleSystem*> _healList;
  FXTemplate _taunt;
  std::vector<engine::ParticleSystem*> _tauntList;
  FXTemplate _explosion;
  std::vector<engine::ParticleSystem*> _explosionList;
  FXTemplate _ligthning;
  std::vector<engine::ParticleSystem*> _ligthningList;
  FXTemplate _mouseFeedback;
  std::vector<engine::ParticleSystem*> _mouseFeedbackList;
  FXTemplate _damageFeedback;
  std::vector<engine::TextRenderer*> _damageFeedbackList;
  FXTemplate _slash;
  std::vector<engine::ParticleSystem*> _slashList;
  FXTemplate _pierce;
  std::vector<engine::ParticleSystem*> _pierceList;

  // Template name -> the container object (under FXManager) holding that template's copies.
  std::map<std::string, engine::Object*> _fxContainers;

  // ---- Set-up and binding.
  // Makes _instancesPerFX inactive copies of every template, in declaration order.
  void SetupPool();
  // Binds `canvas` to the current main camera (plane distance 1) and resets the local scale of
  // every active object under FXManager to 1.
  void AssignCamera();
  // Makes `amount` inactive copies of a template under its container and adds their components
  // of type T to `list`. Returns the first copy made (null when the template is missing).
  template <class T>
  T* InstantiateFX(const FXTemplate& fx, int amount, std::vector<T*>& list);
  // The first inactive instance of `list`, in list order; when none is free, one more copy is
  // made and appended. Null only when the template is missing.
  template <class T>
  T* GetFromPool(std::vector<T*>& list, const FXTemplate& fx);
  // The container of a template's copies (made on first use at local position zero).
  engine::Object* Container(const std::string& templateName);

  // ---- Effects (world positions).
  // A floating number: |damage| x 10 as "{0:0}", with the damage-type icon `spriteIdx` (none
  // when negative), coloured from `color` (bottom) to `color` + 0.5 (top), growing to `scale`.
  // A damage of exactly 0 shows nothing.
  void DamageFX(engine::Vec3 position, float damage, engine::Color color, float scale,
                int spriteIdx);
  // A death burst (the kind's row names it, EnemyData's Behaviour.deathEffect); None shows
  // nothing (a boss's fall is its own show). The second form reads the kind's row.
  void DeathFX(engine::Vec3 position, EnemyDeathEffect effect);
  void DeathFX(engine::Vec3 position, EnemyType type);
  void SparkleFX(engine::Vec3 position);
  void GoldFX(engine::Vec3 position);
  void CoinFX(engine::Vec3 position);
  void SlashFX(engine::Vec3 position);
  void PierceFX(engine::Vec3 position);
  void ExplosionFX(engine::Vec3 position, float scale);  // uniform scale, 1 = as made
  void LightningFX(engine::Vec3 position, float scale);
  // A ripple where the player touched (world position, z 0).
  void MouseFeedbackFX(engine::Vec3 position);
  void DustFX(engine::Vec3 position);
  void BuffDamageFX(engine::Vec3 position);
  void HealFX(engine::Vec3 position);
  void TauntFX(engine::Vec3 position);
  void FireFeedbackFX(engine::Vec3 position);
  void LaserFeedbackFX(engine::Vec3 position);
  void SpawnFX(engine::Vec3 position);
  void FireSpawnFX(engine::Vec3 position);
  // A sprite that blinks in and flies from `start` to `end` in 0.8 s.
  void RadarEffectFX(engine::SpriteRef sprite, engine::Vec3 start, engine::Vec3 end);
  // A sprite that pops up at `start` and rises one unit in 1.2 s.
  void ImageLabelEffectFX(engine::SpriteRef sprite, engine::Vec3 start);

  // ---- The three forms every effect uses.
  // A particle burst: disable-on-stop, placed, activated (which plays it).
  void DoFX(engine::ParticleSystem* fx, engine::Vec3 position);
  // The damage number's motion (see DamageFX); `lane` sets it aside from its neighbours (0: none).
  void DoFX(engine::TextRenderer* fx, engine::Vec3 position, float scale, int lane = 0);

  // Lanes of the damage numbers: offsets in world units from the spot (x aside, y up), lane 0
  // the spot itself.
  static constexpr int k_damageLaneCount = 6;
  // Rows 0.45 apart (a number's digits stand about 0.36 tall at font size 5), the side lanes of
  // a row 1.2 apart (two digits are about 0.55 wide): more than a number's drift can close.
  static constexpr engine::Vec2 k_damageLanes[k_damageLaneCount] = {
      {0, 0}, {0.6f, 0.45f}, {-0.6f, 0.45f}, {0, 0.9f}, {0.6f, 1.35f}, {-0.6f, 1.35f}};
  static constexpr float k_damageLaneTime = 1.2f;    // seconds a number keeps its lane taken
  static constexpr float k_damageLaneRadius = 0.5f;  // spots nearer than this share lanes
  // An interface element: placed, scaled 0 -> 1 over 0.5 s (OutBack), after 2.5 s back to 0
  // over 0.5 s (InBack) and deactivated.
  void DoFX(engine::Object* element, engine::Vec3 position);

  // Instances of all pools that are playing now (tests, the automation dump).
  int ActiveCount() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  // The lane for a number starting now at `spot`, taken until k_damageLaneTime has passed; a
  // number near others moves `spot` to theirs, so that one set of lanes serves them all.
  int TakeDamageLane(engine::Vec3& spot);

  bool _registered = false;
  int _sceneListener = 0;
  struct RecentNumber {
    engine::Vec3 spot;
    double time = -1e9;  // game seconds when it started
    int lane = 0;
  };
  std::array<RecentNumber, 16> _recentNumbers{};  // a ring: the oldest is overwritten
  int _nextRecent = 0;
};

template <class T>
T* FXManager::InstantiateFX(const FXTemplate& fx, int amount, std::vector<T*>& list) {
  if (!fx) return nullptr;
  engine::World& world = GetObject()->GetWorld();
  engine::Object* container = Container(fx.name);
  T* first = nullptr;
  for (int i = 0; i < amount; ++i) {
    engine::Object* copy = world.Instantiate(fx.build, container);
    T* component = copy ? copy->GetComponent<T>() : nullptr;
    if (!component) {
      if (copy) world.DestroyImmediate(copy);
      continue;
    }
    copy->SetActive(false);
    list.push_back(component);
    if (!first) first = component;
  }
  return first;
}

template <class T>
T* FXManager::GetFromPool(std::vector<T*>& list, const FXTemplate& fx) {
  for (T* instance : list)
    if (!instance->GetObject()->ActiveSelf()) return instance;
  return InstantiateFX(fx, 1, list);
}

// The effects service for the persistent set: FXManager with every template (particle looks,
// the damage label with its icon sheet, the two sprite effects) and its canvas.
engine::Object* FXManagerTemplate(engine::World& world, engine::Object* parent);
