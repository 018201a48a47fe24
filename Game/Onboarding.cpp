#include "Game/Onboarding.h"

#include "Game/Inventory.h"
#include "Game/Piece.h"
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
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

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

void Onboarding::OnDestroy() { s_refreshHand.Kill(); }

void Onboarding::Launch(std::function<void()> onClose) {
  _onClose = std::move(onClose);
  if (CloseButton) {
    CloseButton->SetEnabled(true);
    CloseButton->interactable = true;
  }
  Show(Popup ? Popup : GetObject(), true);
}

void Onboarding::OnClosePressed() {
  if (SoundManager::s_Instance) SoundManager::s_Instance->Play("Button_Press", 1);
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

void Onboarding::ExecuteStep(OnboardingPhases phase) {
  if (!Player::NewUser()) return;
  TutorialManager* tutorial = TutorialManager::s_Instance;
  GameManager* gm = GameManager::s_Instance;
  Inventory* inv = Inventory::s_Instance;
  ShopPanel* shop = Shop();
  // A reroll hint still waiting must not pop up over a later step.
  s_refreshHand.Kill();

  switch (phase) {
    case OnboardingPhases::MoveShip:
      if (tutorial) tutorial->ShowHandSwipe(InventoryHandStart(), {0, 0, 0}, k_swipeTime);
      break;

    case OnboardingPhases::OpenShop:
      if (inv) Show(OwnerOf(inv->SummonButtonImage), true);
      SetDragging(false);
      if (tutorial && inv) tutorial->ShowHandTap(WorldCenter(OwnerOf(inv->SummonButtonImage)));
      break;

    case OnboardingPhases::SelectItem:
      if (shop) shop->DisableSlots(3);
      if (tutorial) tutorial->ShowHandTap(WorldCenter(OwnerOf(FirstOffer())));
      break;

    case OnboardingPhases::BuyItem:
      if (tutorial) {
        ShopItem* offer = FirstOffer();
        tutorial->ShowHandTap(WorldCenter(offer ? OwnerOf(offer->BuyButton) : nullptr),
                              /*fromBelow=*/true);  // the card's text stands above the button
      }
      if (inv) Show(inv->Sell, false);
      break;

    case OnboardingPhases::MoveTroop: {
      if (inv) Show(OwnerOf(inv->SummonButtonImage), false);
      // Beside the starting ship, on the deck place above its bow.
      const Vec3 target = FirstPiecePosition() + Vec3{-0.5f, 0.5f, 0};
      if (tutorial) tutorial->ShowHandSwipe(InventoryHandStart(), target, k_swipeTime);
      break;
    }

    case OnboardingPhases::StartCombat:
      SetDragging(false);
      if (inv) Show(OwnerOf(inv->BattleButtonImage), true);
      if (tutorial && inv) tutorial->ShowHandTap(WorldCenter(OwnerOf(inv->BattleButtonImage)));
      break;

    case OnboardingPhases::OpenShop2:
      if (inv) Show(OwnerOf(inv->BattleButtonImage), false);
      if (gm) Show(gm->TopPanel, true);
      if (inv) Show(OwnerOf(inv->SummonButtonImage), true);
      if (tutorial && inv) tutorial->ShowHandTap(WorldCenter(OwnerOf(inv->SummonButtonImage)));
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
      s_refreshHand = engine::Tweens::DelayedCall(
          k_refreshHandDelay,
          [reroll, shop] {
            GameManager* gm = GameManager::s_Instance;
            TutorialManager* tutorial = TutorialManager::s_Instance;
            if (!tutorial || !gm || gm->State != GameState::Buy || !shop->IsOpen()) return;
            if (gm->onboardingPhase != OnboardingPhases::end) return;
            tutorial->ShowHandTap(WorldCenter(reroll->GetObject()));
          },
          true);
      // It dies with the button's scene.
      s_refreshHand.SetLink(reroll->GetObject());
      break;
    }

    case OnboardingPhases::end:
    default:
      if (tutorial) tutorial->Close();
      break;
  }
}
