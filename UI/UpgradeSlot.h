#pragma once
// One slot of the upgrade tree screen: a button on a slot background ("popup_{Size}", green once
// bought), the tube to the next slot, a checkmark, a price and one or two reward widgets. A
// slot goes Locked -> Available (the slots it depends on are bought) -> Unlocked (bought).
// Costs come from Player::GetUpgradeCost(Index) at the tree's current level.
//
// Kinds without a catalogue record (Sail) are left out of the slot's pictures and texts: a
// slot never shows a piece the game does not have.
#include <functional>
#include <string>
#include <vector>

#include "Game/GameTypes.h"
#include "UI/UpgradeSlotData.h"
#include "engine/core/Component.h"

class UpgradeReward;

namespace engine {
class Button;
class Object;
class UIImage;
class UIText;
}  // namespace engine

enum class UpgradeState { Locked = 0, Available = 1, Unlocked = 2 };
enum class SlotSize { Small = 0, Medium = 1, Large = 2 };

class UpgradeSlot : public engine::Component {
 public:
  SlotSize Size = SlotSize::Small;
  engine::Button* Button = nullptr;
  engine::UIImage* SlotBackground = nullptr;
  engine::UIImage* Connector = nullptr;  // optional
  engine::Object* Checkmark = nullptr;   // optional
  engine::UIText* PriceText = nullptr;   // optional
  std::vector<UpgradeReward*> Reward;    // one or two

  int Cost = 15;
  UpgradeSlotData Data;
  std::vector<int> Dependencies;
  int Index = 0;
  UpgradeState State = UpgradeState::Locked;

  void Setup(const UpgradeSlotData& data, int index, std::function<void(UpgradeSlot*)> onClick);
  void SetAvailable(bool canUnlock);
  void SetPriceText();
  void SetUnlockText();
  void Unlock();

  // The kinds of Data.CurrentReward that have a catalogue record, in order.
  std::vector<PieceType> ShownRewards() const;
  void ForEachShownReward(const std::function<void(PieceType)>& each) const;
  // The unlock text of widget i, as SetUnlockText writes it.
  std::string UnlockText(size_t widget) const;

  bool WantsUpdate() const override { return false; }

 private:
  void SetBoughtLook(bool bought);
};

const char* UpgradeStateName(UpgradeState state);
