/*
 * Draws one tree slot and moves it between its states. Setup stores the data, picks the icons from
 * the reward kinds and leaves the button off. SetAvailable then tints the widgets, sets the button
 * and, for a slot that can be bought, writes the price. Unlock turns the button off and swaps in
 * the bought look and the unlock texts. Setup reads State without changing it, so a slot already
 * Unlocked gets its bought look when set up again.
 */
#include "UI/UpgradeSlot.h"

#include <fmt/format.h>

#include "Game/PieceData.h"
#include "Managers/Atlas.h"
#include "Managers/Player.h"
#include "UI/UpgradeReward.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

using namespace engine;

namespace {

constexpr Color k_red{1, 0, 0, 1};

void SetIcon(UpgradeReward* w, const char* atlas, const std::string& name) {
  if (w && w->Icon) w->Icon->sprite = Atlas::GetSprite(atlas, name);
}

void SetIconSize(UpgradeReward* w, float size) {
  if (w && w->Icon) w->Icon->GetRectTransform()->SetSizeDelta({size, size});
}

}  // namespace

const char* UpgradeStateName(UpgradeState state) {
  switch (state) {
    case UpgradeState::Locked:
      return "Locked";
    case UpgradeState::Available:
      return "Available";
    case UpgradeState::Unlocked:
      return "Unlocked";
  }
  return "";
}

std::vector<PieceType> UpgradeSlot::ShownRewards() const {
  std::vector<PieceType> kinds;
  ForEachShownReward([&kinds](PieceType k) { kinds.push_back(k); });
  return kinds;
}

void UpgradeSlot::ForEachShownReward(const std::function<void(PieceType)>& each) const {
  // A missing list and an empty one both yield no kinds, which sends Setup to its "meta_" icons.
  if (!Data.CurrentReward) return;
  for (PieceType k : *Data.CurrentReward)
    if (PieceData::Find(k)) each(k);
}

void UpgradeSlot::SetBoughtLook(bool bought) {
  const std::string size = Size == SlotSize::Large    ? "Large"
                           : Size == SlotSize::Medium ? "Medium"
                                                      : "Small";
  if (SlotBackground)
    SlotBackground->sprite =
        Atlas::GetSprite("Menu", bought ? "popup_" + size + "_green" : "popup_" + size);
  if (Connector)
    Connector->sprite = Atlas::GetSprite("Menu", bought ? "metatube_01" : "metatube_00");
  if (Checkmark) Checkmark->SetActive(bought);
}

void UpgradeSlot::Setup(const UpgradeSlotData& data, int index,
                        std::function<void(UpgradeSlot*)> onClick) {
  Data = data;
  Index = index;
  if (Button) {
    // Setup may run again on the same slot; without this the listeners would pile up and one tap
    // would call onClick twice.
    Button->RemoveAllListeners();
    Button->AddListener([this, onClick] {
      if (onClick) onClick(this);
    });
    Button->interactable = false;
  }
  Cost = Player::GetUpgradeCost(Index);
  if (PriceText) PriceText->GetObject()->SetActive(false);

  SetBoughtLook(State == UpgradeState::Unlocked);
  if (State == UpgradeState::Unlocked) SetUnlockText();

  UpgradeReward* first = Reward.size() > 0 ? Reward[0] : nullptr;
  UpgradeReward* second = Reward.size() > 1 ? Reward[1] : nullptr;
  if (first) first->GetObject()->SetActive(true);
  // The layout follows the filtered count, not the list's length: a list of Sail and one
  // catalogued kind counts as one, so the second widget is hidden.
  const std::vector<PieceType> kinds = ShownRewards();
  if (kinds.size() == 1) {
    const std::string name(ToString(kinds[0]));
    SetIconSize(first, 200);
    // Of the seven slots 0-6 only the last passes this test, so its lone kind gets the piece
    // picture and an earlier slot's gets the ability icon.
    if (Index > 5)
      SetIcon(first, "Pieces", name + "_00");
    else
      SetIcon(first, "Menu", "ability_" + name);
    if (first) first->SetAsPiece(false);
    if (second) second->GetObject()->SetActive(false);
  } else if (kinds.size() >= 2) {
    // Writes the piece names even while the slot is unbought. For a NewUnlock slot SetPriceText
    // later passes an empty text, which clears the first widget's plain name but leaves the name
    // on the second widget's card.
    SetUnlockText();
    SetIconSize(first, 400);
    SetIcon(first, "Pieces", std::string(ToString(kinds[0])) + "_00");
    if (first) first->SetAsPiece(false);
    if (second) {
      second->GetObject()->SetActive(true);
      SetIcon(second, "Pieces", std::string(ToString(kinds[1])) + "_00");
      second->SetAsPiece(true);
    }
  } else if (Reward.size() <= 1) {
    SetIconSize(first, 200);
    SetIcon(first, "Menu", "meta_" + std::string(ToString(Data.BackupType)));
    if (first) first->SetAsPiece(false);
  } else {
    SetIconSize(first, 200);
    SetIcon(first, "Menu", "meta_Attack");
    if (first) first->SetAsPiece(false);
    second->GetObject()->SetActive(true);
    SetIconSize(second, 200);
    SetIcon(second, "Menu", "meta_Health");
    second->SetAsPiece(false);
  }
}

void UpgradeSlot::SetAvailable(bool canUnlock) {
  if (State != UpgradeState::Unlocked && canUnlock) {
    State = UpgradeState::Available;
    // While Player::NewUserMenu() holds, only slot 0 can be pressed; other available slots still
    // show their price.
    if (Button) Button->interactable = !Player::NewUserMenu() || Index == 0;
    for (UpgradeReward* w : Reward)
      if (w) w->SetAsLocked(false);
    SetPriceText();
  } else {
    State = UpgradeState::Locked;
    if (Button) Button->interactable = false;
    for (UpgradeReward* w : Reward)
      if (w) w->SetAsLocked(true);
  }
}

void UpgradeSlot::SetPriceText() {
  if (PriceText) PriceText->GetObject()->SetActive(false);
  const Color colour = Player::Gems() >= Cost ? Color::White() : k_red;
  const std::string price = fmt::format("{0} <sprite=0>", Player::GetUpgradeCost(Index));
  for (UpgradeReward* w : Reward) {
    // Setup hides the second widget when there is a lone kind, and a hidden widget gets no price.
    if (!w || !w->GetObject()->ActiveSelf()) continue;
    if (Data.Type == UpgradeType::NewUnlock || Data.Type == UpgradeType::AttackHealth) {
      // These two types put the price in the slot's shared PriceText, so the widgets' own plain
      // texts are emptied. The other types write it under each active icon.
      w->SetText("", colour);
      if (PriceText) {
        PriceText->SetText(price);
        PriceText->color = colour;
        PriceText->GetObject()->SetActive(true);
      }
    } else {
      w->SetText(price, colour);
    }
  }
}

std::string UpgradeSlot::UnlockText(size_t widget) const {
  switch (Data.Type) {
    case UpgradeType::Attack:
    case UpgradeType::Health:
      return "+10%";
    case UpgradeType::ShipAbility:
      return "New Ability";
    case UpgradeType::Luck:
    case UpgradeType::GemBoost:
      return "+5%";
    case UpgradeType::AttackHealth:
      return "+20%";
    case UpgradeType::NewUnlock: {
      // The widget number indexes the same filtered list that Setup takes its pictures from, so
      // name and picture agree; a widget past its end gets an empty text.
      const std::vector<PieceType> kinds = ShownRewards();
      if (widget < kinds.size())
        if (const PieceData* d = PieceData::Find(kinds[widget])) return d->Name;
      return "";
    }
  }
  return "";
}

void UpgradeSlot::SetUnlockText() {
  if (PriceText) PriceText->GetObject()->SetActive(false);
  for (size_t i = 0; i < Reward.size(); ++i)
    if (Reward[i]) Reward[i]->SetText(UnlockText(i), Color::White());
}

void UpgradeSlot::Unlock() {
  State = UpgradeState::Unlocked;
  if (Button) Button->interactable = false;
  SetBoughtLook(true);
  SetUnlockText();
}
