/*
 * Flies reward icons to a destination, using a pool of UI images made once at start. The coin and
 * gem calls queue a burst, and Update launches its icons one by one through AnimateReward;
 * ShowAnimatedResource skips the queue and sends a single icon with changing frames. An icon is
 * free while its object is inactive: a launch activates it, and the end of its last move
 * deactivates it, which hands it back to the pool.
 */
#include "Managers/ResourcesManager.h"

#include <algorithm>

#include "Managers/Atlas.h"
#include "Managers/SoundManager.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/StateReset.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiTweens.h"

using engine::Ease;
using engine::Tweens;
using engine::Vec3;

namespace {

// Three uniform numbers in [-1, 1], normalised; zero when they are (almost) zero.
Vec3 RandomDirection() {
  Vec3 r{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
         engine::Random::Range(-1.0f, 1.0f)};
  const float length = r.Length();
  return length > 0.00001f ? r / length : Vec3{};
}

}  // namespace

void ResourcesManager::Awake() {
  if (s_Instance && s_Instance != this) {
    GetObject()->GetWorld().Destroy(GetObject());
    return;
  }
  s_Instance = this;
  _registered = true;
  BindCamera();
}

void ResourcesManager::Start() {
  if (_registered) InitializeRewardPool();
}

void ResourcesManager::OnEnable() {
  if (!_registered || _sceneListener) return;
  // The callback holds a bare this, so OnDisable has to remove it before the component goes away.
  _sceneListener = GetObject()->GetWorld().AddSceneChangedListener(
      [this](const std::string&, const std::string&) { BindCamera(); });
}

void ResourcesManager::OnDisable() {
  if (!_sceneListener) return;
  GetObject()->GetWorld().RemoveSceneChangedListener(_sceneListener);
  _sceneListener = 0;
}

void ResourcesManager::OnDestroy() {
  // A duplicate that is being destroyed must not empty the pool or clear the instance pointer that
  // the registered manager uses.
  if (s_Instance != this) return;
  s_Instance = nullptr;
  rewardPool.clear();
  _bursts.clear();
}

void ResourcesManager::BindCamera() {
  if (!Canvas) return;
  Canvas->planeDistance = 1;
  Canvas->BindToMainCamera();
}

void ResourcesManager::InitializeRewardPool() {
  rewardPool.clear();
  if (!IconTemplate) return;
  engine::World& world = GetObject()->GetWorld();
  for (int i = 0; i < kPoolSize; ++i) {
    engine::Object* o = world.Instantiate(IconTemplate, GetObject());
    if (!o) continue;
    auto* image = o->GetComponent<engine::UIImage>();
    if (!image) {
      world.DestroyImmediate(o);
      continue;
    }
    o->SetName("poolable" + std::to_string(i));
    o->SetActive(false);
    rewardPool.push_back(image);
  }
}

// Returns the first inactive icon, or null when all are in flight. The caller has to activate it
// at once, or the next call hands out the same one.
engine::UIImage* ResourcesManager::TakeFreeIcon() {
  for (engine::UIImage* icon : rewardPool)
    if (!icon->GetObject()->ActiveSelf()) return icon;
  return nullptr;
}

int ResourcesManager::ActiveIcons() const {
  int n = 0;
  for (const engine::UIImage* icon : rewardPool)
    if (icon->GetObject()->ActiveSelf()) ++n;
  return n;
}

void ResourcesManager::ShowCoinResources(int amount, engine::Object* destination, Vec3 from,
                                         float radius, const std::string& sfxName, float delay,
                                         Callback onComplete) {
  ShowResources(CoinSprite, amount, destination, from, radius, sfxName, delay,
                std::move(onComplete));
}

void ResourcesManager::ShowGemResources(int amount, engine::Object* destination, Vec3 from,
                                        float radius, const std::string& sfxName, float delay,
                                        Callback onComplete) {
  ShowResources(GemSprite, amount, destination, from, radius, sfxName, delay,
                std::move(onComplete));
}

// Only queues the burst; Update launches the icons. onComplete runs for each icon that lands, not
// once for the burst, and not at all for an amount of 0 or less. A larger amount is cut to
// kPoolSize.
void ResourcesManager::ShowResources(engine::SpriteRef sprite, int amount,
                                     engine::Object* destination, Vec3 from, float radius,
                                     const std::string& /*sfxName: each icon plays its own*/,
                                     float delay, Callback onComplete) {
  Burst b;
  b.sprite = std::move(sprite);
  b.remaining = std::clamp(amount, 0, kPoolSize);
  b.destination = destination;
  b.lastDestination = destination ? destination->Position() : from;
  b.from = from;
  b.radius = radius;
  b.interval = 0.03f * (1.01f - float(b.remaining / kPoolSize));
  b.wait = delay;
  b.onComplete = std::move(onComplete);
  if (b.remaining == 0) return;  // nothing to show; the delay has no one to wait for
  _bursts.push_back(std::move(b));
}

void ResourcesManager::Update() {
  const float dt = engine::Time::deltaTime;
  for (size_t i = 0; i < _bursts.size();) {
    Burst& b = _bursts[i];
    // Tested again after the subtraction, so a wait that runs out in this frame also launches in
    // this frame.
    if (b.wait > 0) b.wait -= dt;
    if (b.wait > 0) {
      ++i;
      continue;
    }
    // One icon per frame at most: the interval between icons is shorter than a frame.
    if (engine::UIImage* icon = TakeFreeIcon()) {
      engine::Object* o = icon->GetObject();
      o->SetActive(true);
      o->SetPosition(b.from + RandomDirection() * b.radius);
      if (b.sprite) icon->sprite = b.sprite;
      // Read again for each icon, so later icons go to where a moving destination is by then;
      // without one, the stored position serves.
      if (b.destination) b.lastDestination = b.destination->Position();
      AnimateReward(icon, b.lastDestination, k_iconScale, b.onComplete);
    }
    b.wait = b.interval;
    // The turn counts even when no icon was free, so a busy pool shows fewer icons than asked and
    // the burst still ends.
    if (--b.remaining <= 0) {
      // Erasing moves the next burst to index i, so i stays put, and b must not be used after
      // this.
      _bursts.erase(_bursts.begin() + long(i));
      continue;
    }
    ++i;
  }
}

void ResourcesManager::PlayDropSound() {
  if (_lastSoundFrame == engine::Time::frameCount) return;
  _lastSoundFrame = engine::Time::frameCount;
  if (SoundManager::s_Instance)
    SoundManager::s_Instance->Play(clips::CoinDrop, 0.05f, engine::Random::Range(0.8f, 1.4f));
}

void ResourcesManager::AnimateReward(engine::UIImage* rewardImage, engine::Object* destination,
                                     float scale, Callback onComplete) {
  AnimateReward(rewardImage, destination ? destination->Position() : Vec3{}, scale,
                std::move(onComplete));
}

void ResourcesManager::AnimateReward(engine::UIImage* rewardImage, Vec3 destination, float scale,
                                     Callback onComplete) {
  if (!rewardImage) return;
  engine::Object* o = rewardImage->GetObject();
  const Vec3 r = RandomDirection();
  const Vec3 p = o->Position();
  // A reused icon still has the small scale and faded colour of its last flight, so both are
  // reset.
  o->localScale = {scale, scale, scale};
  rewardImage->color = engine::Color::White();
  PlayDropSound();

  // First phase: the icon springs outward while its scale punches, both for kExplosionDuration.
  // The end of the punch starts the flight to the target.
  Tweens::Move(o, p + r * k_springDistance, kExplosionDuration).SetEase(Ease::OutQuad);
  Tweens::PunchScale(o, Vec3{1, 1, 1} * (kExplosionScale * scale), kExplosionDuration, 1, 0)
      .SetEase(Ease::OutQuad)
      .OnComplete([o, rewardImage, scale, destination, onComplete] {
        // Shrink and fade wait 0.15 s and take 0.15 s, so they end together with the 0.3 s move.
        Tweens::Scale(o, 0.3f * scale, 0.15f).SetDelay(0.15f).SetEase(Ease::OutQuad);
        engine::UiTweens::Fade(rewardImage, 0, 0.15f).SetDelay(0.15f).SetEase(Ease::OutQuad);
        Tweens::Move(o, destination, 0.3f).SetEase(Ease::OutQuad).OnComplete([o, onComplete] {
          // The callback runs while the icon is still active, so a launch from inside it cannot
          // take this same icon.
          if (onComplete) onComplete();
          o->SetActive(false);
        });
      });
}

void ResourcesManager::ShowAnimatedResource(const std::vector<engine::SpriteRef>& sprites,
                                            engine::Object* destination, Vec3 from,
                                            Callback onComplete) {
  engine::UIImage* icon = TakeFreeIcon();
  // Nothing is shown and onComplete isn't called when the pool is busy or the list is empty.
  if (!icon || sprites.empty()) return;
  engine::Object* o = icon->GetObject();
  o->SetActive(true);
  o->SetPosition(from);
  icon->sprite = sprites[0];
  const Vec3 d = destination ? destination->Position() : Vec3{};
  const int count = int(sprites.size());
  const bool down = d.y < from.y;
  Tweens::Int(down ? count : 0, down ? 0 : count, kCoinDuration,
              [icon, sprites, count](int frame) {
                // The counter also reaches count, one past the last frame; the modulo wraps it, so
                // with 8 sprites the value 8 shows frame 0. The sprites are captured by copy
                // because the tween outlives this call.
                icon->sprite = sprites[size_t(((frame % count) + count) % count)];
              })
      .SetEase(Ease::Linear)
      .SetUpdate(true)
      .SetLink(o);
  AnimateCoinReward(icon, destination, 1.2f, std::move(onComplete));
}

void ResourcesManager::AnimateCoinReward(engine::UIImage* rewardImage, engine::Object* destination,
                                         float scale, Callback onComplete) {
  if (!rewardImage) return;
  engine::Object* o = rewardImage->GetObject();
  const Vec3 d = destination ? destination->Position() : Vec3{};
  o->localScale = {0.6f, 0.6f, 0.6f};
  rewardImage->color = engine::Color::White();
  // Two yoyo loops of 0.3 s: up to scale and back to 0.6. The fade starts at 0.51 s and ends at
  // 0.6 s, with the second loop.
  Tweens::Scale(o, scale, 0.3f).SetLoops(2, engine::LoopType::Yoyo).SetUpdate(true);
  engine::UiTweens::Fade(rewardImage, 0, 0.09f)
      .SetDelay(0.51f)
      .SetEase(Ease::OutQuad)
      .SetUpdate(true);
  // Different easing on x and y bends the path into a curve. The y move ends the flight, so both
  // need the same duration.
  Tweens::MoveX(o, d.x, kCoinDuration).SetEase(Ease::InOutSine).SetUpdate(true);
  Tweens::MoveY(o, d.y, kCoinDuration)
      .SetEase(Ease::InOutQuad)
      .SetUpdate(true)
      .OnComplete([o, onComplete] {
        if (onComplete) onComplete();
        o->SetActive(false);
      });
}

engine::Object* ResourcesManagerTemplate(engine::World& world, engine::Object* parent) {
  engine::Object* o = world.Create("ResourcesManager", parent);
  auto* canvas = o->AddComponent<engine::Canvas>();
  canvas->SetSortOrder(60);  // over the battle's and the menu's panels
  auto* manager = o->AddComponent<ResourcesManager>();
  manager->Canvas = canvas;
  manager->CoinSprite = Atlas::GetSprite("UI", "icon_coin");
  manager->GemSprite = Atlas::GetSprite("UI", "icon_gem");
  // Any replacement factory has to put a UIImage on the icon object itself, or
  // InitializeRewardPool discards it and the pool stays smaller.
  manager->IconTemplate = [](engine::World& w, engine::Object* p) {
    engine::Object* icon = w.Create("RewardIcon", p);
    icon->AddComponent<engine::RectTransform>()->Place(engine::Anchor::Center, {0, 0}, {96, 96});
    auto* image = icon->AddComponent<engine::UIImage>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    return icon;
  };
  return o;
}

// Put back by every runtime, at its start and its end (engine/core/StateReset.h).
const engine::StateReset s_rewardPoolReset{[] { ResourcesManager::rewardPool.clear(); }};
