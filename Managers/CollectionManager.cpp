/*
 * Drives the collection screen: the cards, the info panel of the chosen card and the purchase of
 * upgrades with gems. Init gathers the cards, and RefreshUpgradeArrows fills them and stores their
 * prices in Cost. OpenInfo remembers a card in _infoCard, RefreshInfo shows and prices it, and
 * Upgrade spends that price, so Upgrade relies on the other two having run. The menu tutorial is
 * woven into opening, buying and closing, which move it on and enable or disable buttons to lead
 * the player.
 */
#include "Managers/CollectionManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/PieceData.h"
#include "Managers/Atlas.h"
#include "Managers/FXManager.h"
#include "Managers/MenuManager.h"
#include "Managers/Player.h"
#include "Managers/SoundManager.h"
#include "Managers/TutorialManager.h"
#include "UI/CollectionCard.h"
#include "engine/core/Object.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

using namespace engine;

namespace {

constexpr Color k_red{1, 0, 0, 1};

// A number shown to the player as "{0:0}": rounded to a whole number, halves away from zero.
std::string Whole(float value) {
  return fmt::format("{}", static_cast<long long>(std::round(value)));
}

std::string LevelLabel(int level) {
  // Levels are stored from 0 but shown from 1, so level 0 reads 1. Widening before the addition
  // keeps the largest int from overflowing.
  return fmt::format("Lvl\n{0}", static_cast<long long>(level) + 1);
}

void PlayButtonSound() {
  if (SoundManager::s_Instance) SoundManager::s_Instance->Play(clips::ButtonPress, 1, 1);
}

void Show(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

bool Upgradable(const PieceData& d) {
  return d.SuperType != PieceSuperType::Ammo && d.SuperType != PieceSuperType::Food;
}

bool Unlocked(const PieceData& d) { return Player::Stage() >= d.StageUnlock; }

int NextCost(const PieceData& d) {
  // The kind's level comes from the store: keep the step to the next one finite on any value.
  const long long next = static_cast<long long>(d.UpgradeLevel()) + 1;
  // At level 4 this is the price of level 5; from level 1000 on it stays the price of level 1000.
  return Player::GetCollectionUpgradeCost(static_cast<int>(std::min<long long>(next, 1000)));
}

bool TutorialAt(TutorialMenuStep step) {
  // Once this returns true, MenuManager::s_Instance is known to be set, and callers use it without
  // a test of their own.
  return Player::NewUserMenu() && MenuManager::s_Instance &&
         MenuManager::s_Instance->TutorialRunning() &&
         MenuManager::s_Instance->TutorialStep == step;
}

}  // namespace

void CollectionManager::SetUpCard(CollectionCard* card) {
  card->Data = PieceData::Find(card->Type);
  card->GetObject()->SetActive(card->Data != nullptr);
  // Zero means "no price": CanBuyUpgrade passes over such a card until RefreshUpgradeArrows prices
  // it.
  card->Cost = 0;
  if (!card->Data) return;
  const PieceData& d = *card->Data;
  if (card->NameText) card->NameText->SetText(d.Name);
  if (card->LevelText) {
    card->LevelText->SetText(LevelLabel(d.UpgradeLevel()));
    if (Object* badge = card->LevelText->GetObject()->Parent()) badge->SetActive(Unlocked(d));
  }
  if (card->Button) {
    // Cards are set up again on every refresh; without this, listeners would pile up and one press
    // would open the panel several times.
    card->Button->RemoveAllListeners();
    card->Button->AddListener([this, card] { OpenInfo(card); });
  }
  card->ToggleLock(!Unlocked(d));
}

void CollectionManager::Init() {
  // The internal form is used because CloseInfo would play the button sound and could move the
  // tutorial on.
  InternalCloseInfo();
  _allCards.clear();
  // Empty slots are dropped here, so the loops over _allCards need no null test.
  for (auto* list : {&ShipCards, &CrewCards, &WeaponCards, &AmmoCards, &FoodCards})
    for (CollectionCard* c : *list)
      if (c) _allCards.push_back(c);
  RefreshUpgradeArrows();
}

void CollectionManager::RefreshUpgradeArrows() {
  for (CollectionCard* card : _allCards) {
    SetUpCard(card);
    // A card without an arrow keeps the Cost of 0 from SetUpCard, so it does not count in
    // CanBuyUpgrade either.
    if (!card->Data || !card->UpgradeArrow) continue;
    // Every pass prices the card again, so that the arrows and CanBuyUpgrade read the price of
    // the level that would be bought now, not the one before the last purchase.
    card->Cost = NextCost(*card->Data);
    card->UpgradeArrow->SetActive(Unlocked(*card->Data) && Player::Gems() >= card->Cost);
  }
}

// Compares the gems with the stored prices, so RefreshUpgradeArrows has to run first whenever a
// level has changed.
bool CollectionManager::CanBuyUpgrade() const {
  for (const CollectionCard* card : _allCards) {
    if (!card->Data || card->Cost == 0 || !Unlocked(*card->Data)) continue;
    if (Player::Gems() >= card->Cost) return true;
  }
  return false;
}

CollectionCard* CollectionManager::FirstShipCard() const {
  for (CollectionCard* c : ShipCards)
    if (c && c->Data && c->GetObject()->ActiveSelf()) return c;
  return nullptr;
}

void CollectionManager::OpenInfo(CollectionCard* card) {
  if (!card || !card->Data) return;
  PlayButtonSound();
  // Set before RefreshInfo, which reads the card from here.
  _infoCard = card;
  RefreshInfo();
  Show(InfoPanel, true);
  // Only a card with an upgrade button leads on: ammunition and food would leave the player
  // with no button to press and the close button disabled.
  if (TutorialAt(TutorialMenuStep::FocusUpgradeCard) && Upgradable(*card->Data)) {
    MenuManager::s_Instance->TutorialStep = TutorialMenuStep::FocusUpgradeButton;
    MenuManager::StoreTutorialStep(TutorialMenuStep::FocusUpgradeButton);
    // The panel cannot be closed with this button during the step; Upgrade enables it again after
    // the purchase.
    if (CloseButton) CloseButton->interactable = false;
    if (TutorialManager* t = TutorialManager::s_Instance) {
      t->HideHand();
      if (UpgradeButton) t->Circle(UpgradeButton->WorldCenter());
      MenuManager::s_Instance->TutorialText("Spend your gems to increase your ship's power",
                                            TutorialSpot::InfoPanel, -700);
    }
  }
}

void CollectionManager::CloseInfo() {
  PlayButtonSound();
  InternalCloseInfo();
  if (TutorialAt(TutorialMenuStep::FocusCloseUpgrade)) MenuManager::s_Instance->FocusGameTab();
}

void CollectionManager::InternalCloseInfo() {
  // With no card remembered, RefreshInfo and Upgrade return at once.
  _infoCard = nullptr;
  Show(InfoPanel, false);
}

void CollectionManager::RefreshInfo() {
  if (!_infoCard || !_infoCard->Data) return;
  const PieceData& t = *_infoCard->Data;
  const std::string family(ToString(t.SuperType));
  if (FamilyImage) FamilyImage->sprite = Atlas::GetSprite("Shop", "family_" + family);
  if (PieceName) PieceName->SetText(t.Name);
  if (FamilyName) FamilyName->SetText(family);
  if (PieceImage)
    PieceImage->sprite =
        Atlas::GetSprite("Collection", fmt::format("upgrade_{0}_{1:02}", t.AssetName, 0));
  const bool upgradable = Upgradable(t);
  Show(LevelBadge, upgradable);
  if (LevelText) LevelText->SetText(LevelLabel(t.UpgradeLevel()));
  const bool fighter = t.SuperType == PieceSuperType::Crew || t.SuperType == PieceSuperType::Weapon;
  Show(DmgTypeBadge, t.ProjectileData != nullptr && fighter);
  if (t.ProjectileData && DmgTypeImage)
    DmgTypeImage->sprite =
        Atlas::GetSprite("Shop", std::string(ToString(t.ProjectileData->DamageType)) + "_icon");

  // The same step and cap as in NextCost, so the gain shown belongs to the level being priced.
  const int next =
      static_cast<int>(std::min<long long>(static_cast<long long>(t.UpgradeLevel()) + 1, 1000));
  // The text shows the present value and the gain, each times ten: with 1.5 now and 2 at the next
  // level it reads 15 and + 5.
  const float h = t.GetHealth(-1), h2 = t.GetHealth(next);
  if (StatHealthText)
    StatHealthText->SetText(
        fmt::format("{0} <color=green>+ {1}", Whole(h * 10), Whole((h2 - h) * 10)));
  Show(StatHealth, h > 0);
  const float a = t.GetAttack(-1), a2 = t.GetAttack(next);
  if (StatAttackText)
    StatAttackText->SetText(
        fmt::format("{0} <color=green>+ {1}", Whole(a * 10), Whole((a2 - a) * 10)));
  Show(StatAttack, a > 0);
  const float cooldown = t.GetShotCooldown();
  if (StatAttackSpeedText) StatAttackSpeedText->SetText(fmt::format("{}", cooldown));
  Show(StatAttackSpeed, cooldown > 0);
  if (PieceDescription) PieceDescription->SetText(t.Description);

  if (UpgradeButton) UpgradeButton->GetObject()->SetActive(upgradable);
  // A cost of 0 also makes Upgrade refuse ammunition and food.
  _infoCard->Cost = upgradable ? NextCost(t) : 0;
  if (UpgradePrice) {
    UpgradePrice->SetText(std::to_string(_infoCard->Cost));
    UpgradePrice->color = Player::Gems() >= _infoCard->Cost ? Color::White() : k_red;
  }
}

void CollectionManager::Upgrade() {
  if (!_infoCard || !_infoCard->Data || _infoCard->Cost <= 0) return;
  // The price was stored when the panel was last refreshed, but the gems are read afresh, so the
  // balance cannot go below zero here.
  if (Player::Gems() < _infoCard->Cost) return;
  const PieceData& t = *_infoCard->Data;
  PlayButtonSound();
  if (FXManager::s_Instance && UpgradeButton)
    FXManager::s_Instance->SparkleFX(UpgradeButton->WorldCenter());
  // The gems, the level and the tutorial's step reach the file as one commit: a kill keeps the
  // whole purchase or none of it.
  SettingsStore::Batch purchase;
  if (MenuManager::s_Instance)
    MenuManager::s_Instance->AddGems(-_infoCard->Cost);
  else
    Player::SetGems(Player::Gems() - _infoCard->Cost);
  // Worked out before the new level is stored; the labels below reuse it.
  const int level =
      static_cast<int>(std::min<long long>(static_cast<long long>(t.UpgradeLevel()) + 1, 1000));
  Player::SetPieceLevel(t.Type, level);
  // This overwrites the card's Cost with the price of the following level, so it must come after
  // the gems are taken.
  RefreshInfo();
  if (LevelText) LevelText->SetText(LevelLabel(level));
  if (_infoCard->LevelText) _infoCard->LevelText->SetText(LevelLabel(level));

  if (TutorialAt(TutorialMenuStep::FocusUpgradeButton)) {
    MenuManager::s_Instance->TutorialStep = TutorialMenuStep::FocusCloseUpgrade;
    MenuManager::StoreTutorialStep(TutorialMenuStep::FocusCloseUpgrade);
    if (CloseButton) CloseButton->interactable = true;
    // With the upgrade button disabled and the close button enabled, closing the panel is the way
    // on, and CloseInfo then leads to the game tab.
    if (UpgradeButton) UpgradeButton->interactable = false;
    if (TutorialManager* tm = TutorialManager::s_Instance) {
      tm->HideHand();
      MenuManager::s_Instance->TutorialText("Upgraded! Now close the card", TutorialSpot::InfoPanel,
                                            -700);
      if (CloseButton) tm->Circle(CloseButton->WorldCenter());
    }
  }
  // Price the cards first, then ask whether any is affordable.
  RefreshUpgradeArrows();
  if (MenuManager::s_Instance) MenuManager::s_Instance->ToggleUpgradeArrow();
}
