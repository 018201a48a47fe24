#pragma once
// The upgrade tree screen: seven slots bought with gems in dependency order (slots 0-3 need
// nothing, 4 needs 0 and 1, 5 needs 2 and 3, 6 needs 4 and 5). A purchase is stored at once
// (Player::Upgrade) and its effect applied to the profile: +1 attack or health increment
// (+10 % each in battle), +1 luck or gem increment (+5 % stage reward), +2 to both, the ship
// ability or new pieces (presented in the reward chest). Buying all seven moves the tree to its
// next level, whose prices are higher.
#include <vector>

#include "engine/core/Component.h"

class UpgradeSlot;

namespace engine {
class UIText;
}

class UpgradeManager : public engine::Component {
 public:
  engine::UIText* LevelText = nullptr;
  std::vector<UpgradeSlot*> UpgradeSlots;  // seven, in index order

  void Init();
  void LoadLevel(int level);
  void UpdateAvailableSlots();
  void OnUpgradeClicked(UpgradeSlot* slot);
  bool AllSlotsUnlocked() const;
  void ApplyUpgradeEffect(UpgradeSlot* slot);

  bool WantsUpdate() const override { return false; }
};
