#pragma once
// ResourcesManager flies rewards to a counter: a burst of coin (or gem) icons springs out around
// a point, then each icon flies into the target label and vanishes. It is a service of the
// persistent set and draws on its own screen canvas bound to the main camera (camera mode, so
// icon positions are world units of that camera); it binds the canvas again whenever the active
// scene changes. The flight is cosmetic: callers add the amounts themselves.
//
// Icons come from a pool of 50 (kPoolSize) made on the first frame, named "poolable0".."49"; an
// icon is free exactly while it is inactive. A burst shows at most the icons that are free when
// each one is due; the rest are silently not shown.
//
//   ResourcesManager::s_Instance->ShowCoinResources(10, coinsText->GetObject(), {0, -2, 0}, 1);
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"

namespace engine {
class Canvas;
class Object;
class UIImage;
}  // namespace engine

class ResourcesManager : public engine::Component {
 public:
  static inline ResourcesManager* s_Instance = nullptr;
  // Every icon of the pool, in creation order (class-wide; emptied with its owner).
  static inline std::vector<engine::UIImage*> rewardPool;

  static constexpr int kPoolSize = 50;               // icons made; the most one burst shows
  static constexpr float kExplosionDuration = 0.3f;  // seconds of the spring-out
  static constexpr float kCoinDuration = 0.6f;       // seconds of a single-icon flight
  static constexpr float kExplosionScale = 0.5f;     // punch, relative to the icon's scale
  static constexpr float k_iconScale = 0.7f;         // icon scale of a burst
  static constexpr float k_springDistance = 0.6f;    // world units of the spring-out

  engine::Canvas* Canvas = nullptr;
  engine::Template IconTemplate;  // builds one icon: an object with a UIImage
  engine::SpriteRef CoinSprite;
  engine::SpriteRef GemSprite;

  using Callback = std::function<void()>;

  void InitializeRewardPool();
  // A burst of `amount` icons from `from` (world) spread over `radius`, each flying to
  // `destination`'s world position after `delay` seconds. onComplete runs once per landed icon.
  void ShowCoinResources(int amount, engine::Object* destination, engine::Vec3 from, float radius,
                         const std::string& sfxName = "", float delay = 0,
                         Callback onComplete = nullptr);
  void ShowGemResources(int amount, engine::Object* destination, engine::Vec3 from, float radius,
                        const std::string& sfxName = "", float delay = 0,
                        Callback onComplete = nullptr);
  void ShowResources(engine::SpriteRef sprite, int amount, engine::Object* destination,
                     engine::Vec3 from, float radius, const std::string& sfxName = "",
                     float delay = 0, Callback onComplete = nullptr);
  // One icon's flight: spring out, punch, then fly into the destination, fade and free itself.
  void AnimateReward(engine::UIImage* rewardImage, engine::Object* destination, float scale,
                     Callback onComplete = nullptr);
  void AnimateReward(engine::UIImage* rewardImage, engine::Vec3 destination, float scale,
                     Callback onComplete = nullptr);
  // A single flipbook icon flight (no caller in the game).
  void ShowAnimatedResource(const std::vector<engine::SpriteRef>& sprites,
                            engine::Object* destination, engine::Vec3 from,
                            Callback onComplete = nullptr);
  void AnimateCoinReward(engine::UIImage* rewardImage, engine::Object* destination, float scale,
                         Callback onComplete = nullptr);

  // Icons currently flying, and bursts still launching.
  int ActiveIcons() const;
  int PendingBursts() const { return int(_bursts.size()); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Burst {
    engine::SpriteRef sprite;
    int remaining = 0;
    engine::Ref<engine::Object> destination;  // the label may go with a scene change
    engine::Vec3 lastDestination;
    engine::Vec3 from;
    float radius = 0;
    float wait = 0;      // seconds until the next icon (the delay first)
    float interval = 0;  // seconds between icons
    Callback onComplete;
  };
  engine::UIImage* TakeFreeIcon();
  void BindCamera();
  void PlayDropSound();

  std::vector<Burst> _bursts;
  int _sceneListener = 0;
  uint64_t _lastSoundFrame = ~0ull;
  bool _registered = false;
};

// The service's object for the persistent set: the canvas, the icon template and the sprites.
engine::Object* ResourcesManagerTemplate(engine::World& world, engine::Object* parent);
