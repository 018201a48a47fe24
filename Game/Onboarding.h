#pragma once
// Onboarding is the new player's guided first battle: the intro popup that opens the battle
// scene, and the steps the battle driver walks through (OnboardingPhases), each pointing the
// tutorial overlay's hand at the control to use next and hiding or showing the controls.
//
// The popup: Launch(onClose) remembers the action, enables CloseButton and shows Popup; the
// close button plays "Button_Press", disables itself, hides the popup and runs the action once.
//
// The steps: GameManager::ExecuteOnboarding runs ExecuteStep(onboardingPhase) and then (in
// ExecuteAndAdvanceOnboarding) advances the phase by one. Each trigger runs the step of the
// phase current at the call, whichever trigger it is; from `end` on every trigger only closes
// the overlay. Scene parts are reached through their single instances (GameManager, Inventory,
// ShopPanel, PieceGrid, TutorialManager); a missing one makes its part of a step do nothing.
//
//   MoveShip     hand swipe from the strip to the board's origin, 1.4 s
//   OpenShop     summon button shown, every piece's dragging off, hand taps the summon button
//   SelectItem   shop slots from index 3 on disabled, hand taps the first offer
//   BuyItem      sell area hidden; once the card has opened the hand taps its buy button
//   MoveTroop    summon button hidden, hand swipe from the strip to beside the first ship, 1.4 s
//   StartCombat  dragging off, battle button shown, hand taps it
//   OpenShop2    battle button hidden, top panel and summon button shown, hand taps summon
//   RefreshShop  reroll, close and battle buttons shown, dragging on, after 0.5 s the hand taps
//                the reroll button
//   SelectItem2  the reroll's new offers: the hand taps the one that merges with a piece on the
//                board (else a crew or weapon for a free deck place, else the first)
//   BuyItem2     once the tapped offer's card has opened, the hand taps its buy button
//   MoveTroop2   hand swipe from the strip onto its twin on the board (a merge), else onto a
//                free deck place, 1.4 s
//   StartCombat2 the hand taps the Battle button (triggered by the drop or the merge)
//   end ...      overlay closed
//
// Every step with a hand also shows a one-line caption on the overlay's plate, clear of the
// hand, of what it points at and of the top panel's counters.
#include <functional>

#include "Game/GameTypes.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Object;
class UIImage;
}  // namespace engine

class Onboarding : public engine::Component {
 public:
  static constexpr float k_swipeTime = 1.4f;         // seconds per hand swipe
  static constexpr float k_refreshHandDelay = 0.5f;  // seconds before the reroll hint
  static constexpr float k_settleDelay = 0.1f;       // seconds a hand of the shop's steps waits

  // Scene references.
  engine::UIImage* TextImage = nullptr;  // the popup's picture of text (not driven by code)
  engine::Button* CloseButton = nullptr;
  engine::Object* Popup = nullptr;  // the panel shown by Launch (null: this object)

  // Shows the popup; `onClose` runs once when the player closes it.
  void Launch(std::function<void()> onClose);
  void OnClosePressed();
  bool IsOpen() const;

  // Performs the step of `phase` (table above). Does nothing unless the player is new.
  static void ExecuteStep(OnboardingPhases phase);

  // Where the steps point, world positions (exposed for the automation dump and tests).
  static engine::Vec3 InventoryHandStart();  // over the strip's first piece, or its middle
  static engine::Vec3 FirstPiecePosition();  // the first ship on the board
  // The first deck place no piece stands on, (-1, -1) when there is none.
  static Vector2Int FreeDeckPlace();

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  // Forgets the delayed hand (a new run).
  static void ForgetHint() { s_pendingHand = {}; }

 private:
  static void SetDragging(bool enabled);
  // Runs `show` k_settleDelay seconds later (unscaled) if the phase is then `next` and the
  // build phase still on: the hand of a step whose trigger has work left after the step.
  static void ShowSoon(OnboardingPhases next, std::function<void()> show);

  std::function<void()> _onClose;
  static inline engine::Tween s_pendingHand;  // a delayed hand (the reroll hint, ...)
};
