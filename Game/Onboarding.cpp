#include "Game/Onboarding.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/PieceDrag.h"
#include "Game/PieceGrid.h"
#include "Game/ShopItem.h"
#include "Game/ShopPanel.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "Managers/SoundManager.h"
#include "Managers/TutorialManager.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/StateReset.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

using engine::Object;
using engine::Vec3;

namespace {

// The middle of what the player sees of an object, in world units: a sprite's drawn bounds, an
// interface element's rectangle (through the screen and the main camera), else its position.
Vec3 WorldCenter(const Object* o) {
  if (!o) return {0, 0, 0};
  if (auto* sprite = o->GetComponent<engine::SpriteRenderer>()) {
    const engine::Vec2 c = sprite->WorldBounds().Center();
    return {c.x, c.y, 0};
  }
  if (auto* rect = o->GetComponent<engine::RectTransform>()) {
    engine::Rect screen;
    engine::Camera* cam = engine::Camera::Main();
    if (cam && rect->ScreenRect(screen)) {
      Vec3 w = cam->ScreenToWorldPoint(screen.Center());
      return {w.x, w.y, 0};
    }
  }
  const Vec3 p = o->Position();
  return {p.x, p.y, 0};
}

template <class C>
Object* OwnerOf(C* component) {
  return component ? component->GetObject() : nullptr;
}

void Show(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

ShopPanel* Shop() {
  if (GameManager* gm = GameManager::s_Instance; gm && gm->ShopPanel) return gm->ShopPanel;
  return ShopPanel::s_Instance;
}

ShopItem* FirstOffer() {
  ShopPanel* shop = Shop();
  return shop ? shop->ShopItems[0] : nullptr;
}

}  // namespace

// ---- The intro popup.

void Onboarding::Awake() {}

void Onboarding::OnDestroy() { s_pendingHand.Kill(); }

void Onboarding::Launch(std::function<void()> onClose) {
  _onClose = std::move(onClose);
  if (CloseButton) {
    CloseButton->SetEnabled(true);
    CloseButton->interactable = true;
  }
  Show(Popup ? Popup : GetObject(), true);
}

void Onboarding::OnClosePressed() {
  if (SoundManager::s_Instance) SoundManager::s_Instance->Play(clips::ButtonPress, 1);
  if (CloseButton) CloseButton->interactable = false;
  Show(Popup ? Popup : GetObject(), false);
  // The action runs once, even if the button is somehow pressed again.
  auto action = std::move(_onClose);
  _onClose = nullptr;
  if (action) action();
}

bool Onboarding::IsOpen() const {
  const Object* popup = Popup ? Popup : GetObject();
  return popup && popup->ActiveInHierarchy();
}

// ---- The guided first battle.

Vec3 Onboarding::InventoryHandStart() {
  Inventory* inv = Inventory::s_Instance;
  if (!inv) return {0, -3.2f, 0};
  if (!inv->ShopList.empty() && inv->ShopList.front()) {
    const Vec3 p = inv->ShopList.front()->GetObject()->Position();
    return {p.x, p.y, 0};
  }
  // The strip's middle, at the holder's resting height (it may still be moving there).
  Object* strip = inv->ShopContainer ? inv->ShopContainer : inv->GetObject();
  const Vec3 p = strip->Position();
  const Vec3 holder = inv->GetObject()->Position();
  return {p.x, p.y - holder.y + Inventory::s_PositionY, 0};
}

Vec3 Onboarding::FirstPiecePosition() {
  Piece* first = nullptr;
  if (PieceGrid* grid = PieceGrid::Instance; grid && !grid->ShipPieces.empty())
    first = grid->ShipPieces.front();
  if (!first && !Piece::s_AllPieces.empty()) first = Piece::s_AllPieces.front();
  if (!first) return {0, 0, 0};
  const Vec3 p = first->GetObject()->Position();
  return {p.x, p.y, 0};
}

void Onboarding::SetDragging(bool enabled) {
  for (Piece* piece : Piece::s_AllPieces)
    if (piece && piece->PieceDrag) piece->PieceDrag->SetEnabled(enabled);
}

namespace {

// What the player sees of an object on screen (pixels, origin bottom-left): its interface
// rectangle or its sprite's bounds; false for a hidden or missing object.
bool ScreenRectOf(const Object* o, engine::Rect& out) {
  if (!o || !o->ActiveInHierarchy()) return false;
  if (auto* rect = o->GetComponent<engine::RectTransform>()) return rect->ScreenRect(out);
  engine::Camera* cam = engine::Camera::Main();
  auto* sprite = o->GetComponent<engine::SpriteRenderer>();
  if (!cam || !sprite) return false;
  const engine::Rect b = sprite->WorldBounds();
  const engine::Vec2 a = cam->WorldToScreenPoint({b.x, b.y, 0});
  const engine::Vec2 c = cam->WorldToScreenPoint({b.x + b.width, b.y + b.height, 0});
  out = {std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
  return true;
}

// The caption of a step, clear of the hand, of the top panel while it shows (its counters), of
// the settings gear and of `also` (what the step points into, such as the info card around its
// buy button, and the shop's offers under it).
void Caption(TutorialManager* tutorial, std::string_view text,
             std::initializer_list<const Object*> also = {}) {
  if (!tutorial) return;
  std::vector<engine::Rect> keepOut;
  engine::Rect r;
  if (GameManager* gm = GameManager::s_Instance; gm && ScreenRectOf(gm->TopPanel, r))
    keepOut.push_back(r);
  if (engine::Button* gear = engine::Button::Find("SettingsButton");
      gear && ScreenRectOf(gear->GetObject(), r))
    keepOut.push_back(r);
  for (const Object* o : also)
    if (ScreenRectOf(o, r)) keepOut.push_back(r);
  tutorial->Caption(text, keepOut);
}

// A piece on the board that a piece of `d` would merge with (same kind and level, below the
// merge cap), or null.
const Piece* MergePartner(const PieceData& d) {
  PieceGrid* grid = PieceGrid::Instance;
  if (!grid || d.Level >= Piece::MaxMerge) return nullptr;
  for (const auto& column : grid->Pieces)
    for (const Piece* p : column)
      if (p && p->Data.Type == d.Type && p->Data.Level == d.Level) return p;
  return nullptr;
}

// The offer the second purchase points at: one that merges with a piece on the board, else
// the first one-cell crew or weapon offer while a deck place is free, else the first offer.
int SecondOfferSlot() {
  ShopPanel* shop = Shop();
  if (!shop) return 0;
  const bool freeDeck = Onboarding::FreeDeckPlace() != Vector2Int{-1, -1};
  int fallback = -1, deck = -1;
  for (int i = 0; i < ShopPanel::k_shopSize; ++i) {
    const ShopItem* item = shop->ShopItems[i];
    if (!item || item->IsEmpty()) continue;
    const PieceData& d = *item->PieceData;
    if (MergePartner(d)) return i;
    const bool fighter =
        d.SuperType == PieceSuperType::Crew || d.SuperType == PieceSuperType::Weapon;
    if (deck < 0 && fighter && d.Width * d.Height == 1 && freeDeck) deck = i;
    if (fallback < 0) fallback = i;
  }
  return deck >= 0 ? deck : std::max(fallback, 0);
}

}  // namespace

Vector2Int Onboarding::FreeDeckPlace() {
  PieceGrid* grid = PieceGrid::Instance;
  if (!grid) return {-1, -1};
  for (Vector2Int c : grid->ConnectionCells)
    if (!grid->PieceAt(c)) return c;
  return {-1, -1};
}

void Onboarding::ShowSoon(OnboardingPhases next, std::function<void()> show) {
  // The last step's hand goes at once: it points at what has just been used.
  if (TutorialManager::s_Instance) TutorialManager::s_Instance->Close();
  s_pendingHand = engine::Tweens::DelayedCall(
      k_settleDelay,
      [next, show = std::move(show)] {
        GameManager* gm = GameManager::s_Instance;
        if (!TutorialManager::s_Instance || !gm || gm->State != GameState::Buy) return;
        if (gm->onboardingPhase != next) return;  // the player has done something else since
        show();
      },
      true);
  // It dies with the battle scene.
  if (GameManager* gm = GameManager::s_Instance) s_pendingHand.SetLink(gm->GetObject());
}

void Onboarding::ExecuteStep(OnboardingPhases phase) {
  if (!Player::NewUser()) return;
  TutorialManager* tutorial = TutorialManager::s_Instance;
  GameManager* gm = GameManager::s_Instance;
  Inventory* inv = Inventory::s_Instance;
  ShopPanel* shop = Shop();
  // A reroll hint still waiting must not pop up over a later step.
  s_pendingHand.Kill();

  switch (phase) {
    case OnboardingPhases::MoveShip:
      if (tutorial) tutorial->ShowHandSwipe(InventoryHandStart(), {0, 0, 0}, k_swipeTime);
      Caption(tutorial, "Drag the ship onto the board");
      break;

    case OnboardingPhases::OpenShop:
      if (inv) Show(OwnerOf(inv->SummonButtonImage), true);
      SetDragging(false);
      if (tutorial && inv) tutorial->ShowHandTap(WorldCenter(OwnerOf(inv->SummonButtonImage)));
      Caption(tutorial, "Open the shop");
      break;

    case OnboardingPhases::SelectItem:
      if (shop) shop->DisableSlots(3);
      if (tutorial) tutorial->ShowHandTap(WorldCenter(OwnerOf(FirstOffer())));
      Caption(tutorial, "Tap the Swordman");
      break;

    case OnboardingPhases::BuyItem:
      if (inv) Show(inv->Sell, false);
      // Once the card has opened: the caption keeps clear of it.
      ShowSoon(OnboardingPhases::MoveTroop, [] {
        TutorialManager* tutorial = TutorialManager::s_Instance;
        ShopItem* offer = ShopPanel::ItemInfo ? ShopPanel::ItemInfo : FirstOffer();
        if (!offer) return;
        tutorial->ShowHandTap(WorldCenter(OwnerOf(offer->BuyButton)),
                              /*fromBelow=*/true);  // the card's text stands above the button
        Caption(tutorial, "Buy it", {OwnerOf(offer->_infoWindow), OwnerOf(FirstOffer())});
      });
      break;

    case OnboardingPhases::MoveTroop: {
      if (inv) Show(OwnerOf(inv->SummonButtonImage), false);
      // Beside the starting ship, on the deck place above its bow.
      const Vec3 target = FirstPiecePosition() + Vec3{-0.5f, 0.5f, 0};
      if (tutorial) tutorial->ShowHandSwipe(InventoryHandStart(), target, k_swipeTime);
      Caption(tutorial, "Put him on the ship's deck");
      break;
    }

    case OnboardingPhases::StartCombat:
      SetDragging(false);
      if (inv) Show(OwnerOf(inv->BattleButtonImage), true);
      if (tutorial && inv) tutorial->ShowHandTap(WorldCenter(OwnerOf(inv->BattleButtonImage)));
      Caption(tutorial, "Start the battle!");
      break;

    case OnboardingPhases::OpenShop2:
      if (inv) Show(OwnerOf(inv->BattleButtonImage), false);
      if (gm) Show(gm->TopPanel, true);
      if (inv) Show(OwnerOf(inv->SummonButtonImage), true);
      if (tutorial && inv) tutorial->ShowHandTap(WorldCenter(OwnerOf(inv->SummonButtonImage)));
      Caption(tutorial, "More coins: open the shop");
      break;

    case OnboardingPhases::RefreshShop: {
      if (shop) {
        Show(OwnerOf(shop->RerollButton), true);
        Show(OwnerOf(shop->CloseButton), true);
      }
      if (inv) Show(OwnerOf(inv->BattleButtonImage), true);
      SetDragging(true);
      if (!tutorial || !shop || !shop->RerollButton) break;
      // After the shop's pop-in, so the hand lands on the button where it finally stands.
      // Only while nothing has happened since: the shop still open in the build phase and no
      // later step taken (a wave started or the shop closed in the meantime would otherwise get
      // a hand over a closed overlay).
      engine::Button* reroll = shop->RerollButton;
      s_pendingHand = engine::Tweens::DelayedCall(
          k_refreshHandDelay,
          [reroll, shop] {
            GameManager* gm = GameManager::s_Instance;
            TutorialManager* tutorial = TutorialManager::s_Instance;
            if (!tutorial || !gm || gm->State != GameState::Buy || !shop->IsOpen()) return;
            if (gm->onboardingPhase != OnboardingPhases::SelectItem2) return;
            tutorial->ShowHandTap(WorldCenter(reroll->GetObject()));
            Caption(tutorial, "Reroll for new offers");
          },
          true);
      // It dies with the button's scene.
      s_pendingHand.SetLink(reroll->GetObject());
      break;
    }

    // The second purchase: the reroll has dealt new offers (a Swordman and a Bomber on the
    // first stage), and one of them goes onto the fleet. Each hand waits a moment for its
    // trigger to finish: the reroll draws after this step, the card opens after it and the
    // bought piece reaches the strip after it.
    case OnboardingPhases::SelectItem2:
      ShowSoon(OnboardingPhases::BuyItem2, [] {
        ShopPanel* shop = Shop();
        TutorialManager* tutorial = TutorialManager::s_Instance;
        if (!shop || !shop->IsOpen()) return;
        const ShopItem* offer = shop->ShopItems[SecondOfferSlot()];
        tutorial->ShowHandTap(WorldCenter(OwnerOf(offer)));
        Caption(tutorial, offer && !offer->IsEmpty() ? "Tap the " + offer->PieceData->Name
                                                     : std::string("Tap an offer"));
      });
      break;

    case OnboardingPhases::BuyItem2:
      ShowSoon(OnboardingPhases::MoveTroop2, [] {
        ShopPanel* shop = Shop();
        TutorialManager* tutorial = TutorialManager::s_Instance;
        ShopItem* offer = ShopPanel::ItemInfo;  // the card the tap opened
        if (!shop || !shop->IsOpen() || !offer) return;
        tutorial->ShowHandTap(WorldCenter(OwnerOf(offer->BuyButton)), /*fromBelow=*/true);
        Caption(tutorial, "Buy it", {OwnerOf(offer->_infoWindow), OwnerOf(FirstOffer())});
      });
      break;

    case OnboardingPhases::MoveTroop2:
      ShowSoon(OnboardingPhases::StartCombat2, [] {
        Inventory* inv = Inventory::s_Instance;
        TutorialManager* tutorial = TutorialManager::s_Instance;
        // The bought piece: the strip's newest.
        const Piece* bought = inv && !inv->ShopList.empty() ? inv->ShopList.back() : nullptr;
        Vec3 from = InventoryHandStart();
        if (bought) from = bought->GetObject()->Position();
        const Piece* twin = bought ? MergePartner(bought->Data) : nullptr;
        Vec3 to = FirstPiecePosition() + Vec3{-0.5f, 0.5f, 0};
        if (twin) {
          to = twin->GetObject()->Position();
        } else if (const Vector2Int free = FreeDeckPlace();
                   PieceGrid::Instance && free != Vector2Int{-1, -1}) {
          to = PieceGrid::Instance->AnchorWorldPosition(free, 0);
        }
        tutorial->ShowHandSwipe({from.x, from.y, 0}, {to.x, to.y, 0}, k_swipeTime);
        Caption(tutorial, twin ? "Drop it on its twin to merge" : "Put it on a free deck place");
      });
      break;

    case OnboardingPhases::StartCombat2:
      if (inv) Show(OwnerOf(inv->BattleButtonImage), true);
      if (tutorial && inv) tutorial->ShowHandTap(WorldCenter(OwnerOf(inv->BattleButtonImage)));
      Caption(tutorial, "Now the last wave!");
      break;

    case OnboardingPhases::end:
    default:
      if (tutorial) tutorial->Close();
      break;
  }
}

// Put back by every runtime, at its start and its end (engine/core/StateReset.h).
const engine::StateReset s_hintReset{&Onboarding::ForgetHint};
