#pragma once
// One card of the menu's collection: a piece kind (Type, set by the scene) with its name, its
// permanent collection level ("Lvl\n{level + 1}"), a lock overlay while the player's stage is
// below the kind's StageUnlock ("Unlocked at stage {StageUnlock + 1}"), and an arrow that marks
// an affordable upgrade. Cost is the gem price of the kind's next collection level; 0 marks a
// card that cannot be upgraded here (no template, or ammunition and food, which have no arrow).
//
// A locked card's button does nothing, but a tap on it is not lost: the card shakes sideways and
// its unlock hint flashes, so the player sees why nothing opened (LockedTap on the lock overlay).
#include "Game/GameTypes.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"

class PieceData;

namespace engine {
class Button;
class Object;
class UIImage;
class UIText;
}  // namespace engine

class CollectionCard : public engine::Component {
 public:
  PieceType Type = PieceType::Swordman;
  engine::UIText* NameText = nullptr;
  engine::UIText* LevelText = nullptr;  // optional, inside a level badge
  engine::Object* Locked = nullptr;     // lock overlay
  engine::UIText* LockedText = nullptr;
  engine::Button* Button = nullptr;        // optional
  engine::Object* UpgradeArrow = nullptr;  // optional
  engine::UIImage* Picture = nullptr;      // the kind's picture on the card (scene art)
  const PieceData* Data = nullptr;         // the kind's first catalogue template, or none
  int Cost = 0;

  static constexpr float k_shakeTime = 0.35f;      // seconds, unscaled
  static constexpr float k_shakeStrength = 14;     // canvas units, sideways
  static constexpr float k_hintFlashTime = 0.15f;  // to the flash colour, and as long back
  static constexpr engine::Color k_hintFlash{1.0f, 0.83f, 0.3f, 1};

  void ToggleLock(bool state);
  bool IsLocked() const { return _locked; }
  // A tap on the card while it is locked: the shake and the hint's flash (again from the start
  // when tapped while they run). Nothing while unlocked.
  void TapLocked();
  // The shake or the flash is running.
  bool Refusing() const { return _shake.IsActive() || _flash.IsActive(); }

  bool WantsUpdate() const override { return false; }
  void OnDestroy() override;

 private:
  bool _locked = false;
  bool _restKnown = false;
  engine::Vec3 _rest{};
  engine::Color _hintColor{};
  engine::Tween _shake, _flash;
};

// Catches taps on a locked card's overlay (the card's own button is off while it is locked) and
// hands them to the card. A drag that starts on it still scrolls the list.
class LockedTap : public engine::Selectable {
 public:
  CollectionCard* Card = nullptr;
  bool WantsUpdate() const override { return false; }
  void OnPointerClick(engine::Vec2) override {
    if (Card) Card->TapLocked();
  }
};
