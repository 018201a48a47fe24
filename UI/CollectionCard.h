#pragma once
// One card of the menu's collection: a piece kind (Type, set by the scene) with its name, its
// permanent collection level ("Lvl\n{level + 1}"), a lock overlay while the player's stage is
// below the kind's StageUnlock ("Unlocked at stage {StageUnlock + 1}"), and an arrow that marks
// an affordable upgrade. Cost is the gem price of the kind's next collection level; 0 marks a
// card that cannot be upgraded here (no template, or ammunition and food, which have no arrow).
#include "Game/GameTypes.h"
#include "engine/core/Component.h"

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

  void ToggleLock(bool state);
  bool IsLocked() const { return _locked; }

  bool WantsUpdate() const override { return false; }

 private:
  bool _locked = false;
};
