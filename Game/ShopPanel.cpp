/*
 * Draws the shop's stock and animates the panel that shows it. Draw splits the unlocked non-ship
 * records into those that fit the wave and those that do not, picks up to four offers with a
 * rolled rarity, shuffles them and copies them into the slots. Refresh calls UpdateAllVisuals
 * right after a draw, and Open calls it for the stock that Init drew. Open and Close share four
 * tween handles, so each stops the running tweens before it starts its own.
 */
#include "Game/ShopPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Game/PieceData.h"
#include "Game/ShopItem.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "Managers/SoundManager.h"
#include "Managers/TutorialManager.h"
#include "Tools/AtlasPrewarm.h"
#include "Util/ExtensionTools.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Compat.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/StateReset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiTweens.h"

using engine::Tweens;

namespace {

constexpr engine::Color k_red{1, 0, 0, 1};
constexpr float k_popInDelays[3] = {0.1f, 0.2f, 0.3f};  // body, close button, reroll button

GameManager* Battle() { return GameManager::s_Instance; }
// Without a battle the wave counts as 0, which gives the smallest pieces and the lowest rarity
// odds.
int CurrentWave() { return Battle() ? Battle()->Wave : 0; }
int CurrentCoins() { return Battle() ? Battle()->Coins : 0; }

// A new player still in the tutorial's phases up to `phase`.
bool NewUserUpTo(OnboardingPhases phase) {
  // Compares the phases as numbers, so the enumerators of OnboardingPhases must stay in the order
  // the tutorial plays them. False without a battle.
  return Player::NewUser() && Battle() &&
         static_cast<int>(Battle()->onboardingPhase) <= static_cast<int>(phase);
}

void PlayPress() {
  if (SoundManager::s_Instance) SoundManager::s_Instance->Play(clips::ButtonPress, 1);
}

engine::Object* ObjectOf(engine::Component* c) { return c ? c->GetObject() : nullptr; }

}  // namespace

void ShopPanel::Awake() { s_Instance = this; }

void ShopPanel::Start() {
  // A shop built before the scene's camera binds to it now.
  engine::Canvas* canvas = engine::Canvas::Of(GetObject());
  if (canvas && !canvas->WorldCamera()) canvas->BindToMainCamera();
}

void ShopPanel::OnDestroy() {
  // Another panel may have taken over s_Instance in its Awake by now; that one must stay
  // registered.
  if (s_Instance == this) s_Instance = nullptr;
  // ItemInfo is static and outlives the panel. It is cleared only when it points at one of this
  // panel's own slots, so a card opened from another panel is kept.
  if (ItemInfo && compat::Find(ShopItems, ItemInfo) != ShopItems.end()) ItemInfo = nullptr;
}

void ShopPanel::SetPieceTemplate(const engine::Template& pieceTemplate) {
  for (ShopItem* item : ShopItems)
    if (item) item->PieceTemplate = pieceTemplate;
}

void ShopPanel::Init() { Draw(true); }

void ShopPanel::UpdateAllVisuals() {
  for (ShopItem* item : ShopItems)
    if (item) item->UpdateVisuals();
}

void ShopPanel::RefreshCostColor() {
  // The same strict comparison as the guard in Refresh: with exactly 2 coins the lock is off and
  // the reroll works, with 1 coin it is locked and the price is red. Without a battle the coins
  // count as 0, so it shows as locked.
  if (_refreshLock) _refreshLock->SetActive(CurrentCoins() < Cost);
  if (!_refreshCost) return;
  _refreshCost->text = std::to_string(Cost);  // the price as it stands in the rule
  _refreshCost->color = CurrentCoins() < Cost ? k_red : engine::Color::White();
}

void ShopPanel::KillPanelTweens() {
  // The handles are emptied as well as killed, so a later call does not act on a tween that has
  // already been stopped.
  for (engine::Tween* t : {&_fade, &_bodyScale, &_closeScale, &_rerollScale}) {
    t->Kill();
    *t = engine::Tween();
  }
}

void ShopPanel::Open() {
  PlayPress();
  // Closes the card directly and not through HideInfoWindow, so it also closes in the tutorial
  // phases where that method would keep it open.
  if (ItemInfo) ItemInfo->CloseInfo();
  UpdateAllVisuals();
  if (Player::NewUser()) {
    if (TutorialManager::s_Instance) TutorialManager::s_Instance->Close();
    if (Battle()) Battle()->ExecuteAndAdvanceOnboarding();
  }
  RefreshCostColor();

  // A quick reopen must not be hidden by the end of the closing fade.
  KillPanelTweens();
  _isOpen = true;
  if (_canvasGroup) {
    _canvasGroup->alpha = 0;
    _canvasGroup->blocksRaycasts = true;
    _canvasGroup->GetObject()->SetActive(true);
    _fade = engine::UiTweens::Fade(_canvasGroup, 1, k_fadeTime);
  }
  // These two arrays and k_popInDelays run in parallel: an index must mean the same part in all
  // three, and in the pair of arrays in Close.
  engine::Object* parts[3] = {_shopWidget, ObjectOf(CloseButton), ObjectOf(RerollButton)};
  engine::Tween* tweens[3] = {&_bodyScale, &_closeScale, &_rerollScale};
  for (int i = 0; i < 3; ++i) {
    if (!parts[i]) continue;
    // The tweens wait 0.1 to 0.3 s before they start, so the parts are shrunk at once; otherwise
    // they would stand at full size during the delay. The last one ends 0.7 s after opening (0.3 +
    // 0.4).
    parts[i]->localScale = {0, 0, 0};
    *tweens[i] = Tweens::Scale(parts[i], 1.0f, k_popInTime)
                     .SetEase(engine::Ease::OutBack)
                     .SetDelay(k_popInDelays[i]);
  }
}

void ShopPanel::Close() {
  PlayPress();
  KillPanelTweens();
  _isOpen = false;
  if (_canvasGroup) {
    // While it fades out the panel lets taps through to the board and the shop button.
    _canvasGroup->alpha = 1;
    _canvasGroup->blocksRaycasts = false;
    engine::Object* panel = _canvasGroup->GetObject();
    // The object is deactivated only when the 0.3 s fade ends, by which time the parts have
    // finished their 0.2 s shrink. The callback holds the panel object and does not use this
    // component.
    _fade = engine::UiTweens::Fade(_canvasGroup, 0, k_fadeTime).OnComplete([panel] {
      panel->SetActive(false);
    });
  }
  engine::Object* parts[3] = {_shopWidget, ObjectOf(CloseButton), ObjectOf(RerollButton)};
  engine::Tween* tweens[3] = {&_bodyScale, &_closeScale, &_rerollScale};
  for (int i = 0; i < 3; ++i) {
    if (!parts[i]) continue;
    // Starts from full size even when Close interrupts a pop-in, so the shrink looks the same each
    // time.
    parts[i]->localScale = {1, 1, 1};
    *tweens[i] = Tweens::Scale(parts[i], 0.0f, k_popOutTime);
  }
}

void ShopPanel::Refresh() {
  GameManager* gm = Battle();
  if (!gm || gm->Coins < Cost) return;
  gm->UpdateCoins(-Cost);
  // Must come after the payment, since it reads the new balance: a reroll with 3 coins leaves 1,
  // and the button locks straight away.
  RefreshCostColor();
  // Runs before Draw, because Draw reads the tutorial phase to decide on the fixed offers and on
  // closing the info card.
  if (Player::NewUser()) gm->ExecuteAndAdvanceOnboarding();
  PlayPress();
  Draw(false);
  UpdateAllVisuals();
}

int ShopPanel::MaxSizeAllowedForWave(int wave) {
  if (wave <= 0) return 1;
  if (wave == 1) return 2;
  if (wave == 2) return 4;
  return 99;
}

float ShopPanel::ShipProbabilityForWave(int wave) {
  if (wave <= 1) return 1;
  if (wave == 2) return 0.9f;
  if (wave == 3) return 0.8f;
  return 0.75f;
}

std::array<float, 5> ShopPanel::RarityWeights(int wave) {
  if (wave <= 0) return {0.99f, 0.008f, 0.002f, 0, 0};
  if (wave == 1) return {0.95f, 0.04f, 0.01f, 0, 0};
  if (wave == 2) return {0.85f, 0.125f, 0.02f, 0.005f, 0};
  if (wave == 3) return {0.75f, 0.15f, 0.045f, 0.004f, 0.001f};
  return {0.7f, 0.22f, 0.06f, 0.015f, 0.005f};
}

PieceRarity ShopPanel::GetRandomRarity(int wave) {
  // Walks the running sum of the weights until it passes the roll. At wave 2 a roll of 0.9 fails
  // against 0.85 and stops at 0.975, which gives index 1. At wave 3 a roll of 0.97 is above the
  // whole sum of 0.95, so the index stays 0. The index is cast to PieceRarity, so the weights must
  // follow the enum's order.
  const std::array<float, 5> weights = RarityWeights(wave);
  const float r = engine::Random::Value();
  float sum = 0;
  int rarity = 0;  // Common when the row leaves the roll uncovered
  for (int i = 0; i < 5; ++i) {
    sum += weights[i];
    if (sum > r) {
      rarity = i;
      break;
    }
  }
  return static_cast<PieceRarity>(LuckyStep(rarity));
}

int ShopPanel::LuckyStep(int rarity) {
  const int luck = Player::LuckIncrement();
  // No luck, no draw: the other rolls come out as they always did.
  if (luck <= 0 || rarity >= static_cast<int>(PieceRarity::Legendary)) return rarity;
  // With a luck of 3 the chance is 0.15. More luck raises only the chance: the rarity never climbs
  // more than one level per roll.
  return engine::Random::Value() < k_luckPerStep * float(luck) ? rarity + 1 : rarity;
}

std::vector<const PieceData*> ShopPanel::GetAvailablePiecesForWave(int wave) {
  const int stage = Player::Stage();
  const int maxSize = MaxSizeAllowedForWave(wave);
  std::vector<const PieceData*> pool;
  for (const PieceData& record : PieceData::PieceList()) {
    if (record.SuperType == PieceSuperType::Ship || record.StageUnlock > stage) continue;
    // The longer side decides, whichever way the piece lies: a 1 x 3 piece is refused at wave 1 (3
    // > 2) and accepted at wave 2 (3 <= 4).
    if (std::max(record.Height, record.Width) > maxSize) continue;
    if (wave <= 0 &&
        (record.SuperType == PieceSuperType::Ammo || record.SuperType == PieceSuperType::Food))
      continue;
    pool.push_back(&record);
  }
  return pool;
}

void ShopPanel::CleanShopItems() {
  for (ShopItem* item : ShopItems)
    if (item) item->PieceData.reset();
}

void ShopPanel::HideInfoWindow() {
  if (!ItemInfo || NewUserUpTo(OnboardingPhases::StartCombat)) return;
  ItemInfo->CloseInfo();
}

void ShopPanel::DisableSlots(int qty) {
  // The clamp keeps the loop inside the array: 2 closes slots 3 and 2, 9 closes all four, and a
  // negative number closes none.
  const int count = std::clamp(qty, 0, k_shopSize);
  for (int i = k_shopSize - 1; i >= k_shopSize - count; --i)
    if (ShopItems[i]) ShopItems[i]->SetAsSoldOut();
}

void ShopPanel::Draw(bool firstDraw) {
  CleanShopItems();
  HideInfoWindow();

  const int wave = CurrentWave();
  const int stage = Player::Stage();
  std::vector<const PieceData*> poolA = GetAvailablePiecesForWave(wave);
  std::vector<const PieceData*> poolB;
  for (const PieceData& record : PieceData::PieceList()) {
    if (record.SuperType == PieceSuperType::Ship || record.StageUnlock > stage) continue;
    // Compares addresses, which works because both pools point into the same catalogue. What lands
    // here is too large for the wave, or is ammunition or food at wave 0 or less. From wave 3 the
    // limit is 99, so this pool is empty unless a piece is larger than that.
    if (compat::Find(poolA, &record) == poolA.end()) poolB.push_back(&record);
  }

  using Offer = std::pair<const PieceData*, PieceRarity>;
  std::vector<Offer> offers;
  // The first stock and new users skip the ship, and the short circuit then skips the random draw
  // too.
  if (!firstDraw && !Player::NewUser() && ShipProbabilityForWave(wave) >= engine::Random::Value()) {
    std::vector<const PieceData*> ships;
    for (const PieceData& record : PieceData::PieceList())
      if (record.SuperType == PieceSuperType::Ship && record.StageUnlock <= stage)
        ships.push_back(&record);
    if (!ships.empty()) {
      const PieceData* ship = ships[engine::Random::Range(0, static_cast<int>(ships.size()))];
      offers.emplace_back(ship, GetRandomRarity(wave));
    }
  }

  // A ship already takes position 0, so the loop adds three offers after it, or four without one.
  // Positions up to 2 come from the fitting pool and position 3 from the other, so a reroll can
  // show something the wave would not normally allow. If both pools are empty, fewer than four
  // offers result and the remaining slots keep the empty record from CleanShopItems.
  for (int i = static_cast<int>(offers.size()); i <= 3; ++i) {
    if (i <= 2 && !poolA.empty()) {
      const int pick = engine::Random::Range(0, static_cast<int>(poolA.size()));
      const PieceData* record = poolA[pick];
      offers.emplace_back(record, GetRandomRarity(wave));
      // Removing the pick keeps the same fitting piece from being offered twice. The picks from
      // poolB below are not removed, so they can repeat when poolA runs out early.
      poolA.erase(poolA.begin() + pick);
    } else if (!poolB.empty()) {
      const PieceData* record = poolB[engine::Random::Range(0, static_cast<int>(poolB.size()))];
      offers.emplace_back(record, GetRandomRarity(wave));
    } else if (!poolA.empty()) {
      // Reached only at position 3, when poolB is empty; earlier positions take from poolA above.
      // Nothing is drawn afterwards, so the record need not be removed.
      const PieceData* record = poolA[engine::Random::Range(0, static_cast<int>(poolA.size()))];
      offers.emplace_back(record, GetRandomRarity(wave));
    }
  }

  const std::vector<Offer> shuffled = ExtensionTools::Shuffle(offers).ToList();
  const bool tutorialOffers = NewUserUpTo(OnboardingPhases::SelectItem);
  const PieceData* swordman = PieceData::Find(PieceType::Swordman);
  const int slots = std::min(static_cast<int>(shuffled.size()), k_shopSize);
  for (int k = 0; k < slots; ++k) {
    ShopItem* item = ShopItems[k];
    if (!item) continue;
    Offer offer = shuffled[k];
    // Replaces every offer while the tutorial waits for a selection, so any slot the player taps
    // holds the same piece. If the catalogue has no Swordman the drawn offers stay.
    if (tutorialOffers && swordman) offer = {swordman, PieceRarity::Common};
    // The slot gets its own copy, so setting the level here leaves the catalogue record unchanged.
    item->PieceData = *offer.first;
    item->PieceData->Level = static_cast<int>(offer.second);
    item->PieceRarity = offer.second;
    // A ship's info picture is painted a little a frame from now, so a tap on the offer finds
    // it ready; the pictures of ships never offered are never painted.
    if (offer.first->SuperType == PieceSuperType::Ship) {
      AtlasPrewarm* warm = GetObject()->GetComponent<AtlasPrewarm>();
      if (!warm) warm = GetObject()->AddComponent<AtlasPrewarm>();
      warm->Add("Shop/" + ShopItem::ShipPictureName(*offer.first, offer.second));
    }
  }

  // Comes after the fill, so slots 2 and 3 end sold out whatever was put there. The shuffle
  // decides which offers are lost, and a drawn ship can be among them.
  if (stage <= 1) DisableSlots(2);
}

// Put back by every runtime, at its start and its end (engine/core/StateReset.h).
const engine::StateReset s_itemInfoReset{[] { ShopPanel::ItemInfo = nullptr; }};
