// A new player's first battle, played on the real scene by doing what the tutorial hand shows.
#include <string>
#include <vector>

#include "Game/GameTypes.h"
#include "Game/Onboarding.h"
#include "Game/PieceGrid.h"
#include "Game/ShopItem.h"
#include "Game/ShopPanel.h"
#include "OnboardingFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"

using engine::Vec3;

namespace {

Onboarding* Popup(engine::World& world) { return world.FindComponent<Onboarding>(true); }

bool DraggingEnabled(const Piece* p) { return p->PieceDrag && p->PieceDrag->Enabled(); }

}  // namespace

TEST_F(OnboardingScene, ANewPlayerFollowsTheHandThroughEveryStepInOrder) {
  Load(/*newPlayer=*/true);
  TutorialManager* t = Tutorial();
  ASSERT_NE(t, nullptr);
  ASSERT_NE(Gm(), nullptr);
  Inventory* inv = Inventory::s_Instance;
  ShopPanel* shop = ShopPanel::s_Instance;
  ASSERT_NE(inv, nullptr);
  ASSERT_NE(shop, nullptr);

  // The intro popup waits for the player; nothing has started behind it.
  ASSERT_TRUE(Popup(*world)->IsOpen());
  EXPECT_EQ(Gm()->Wave, -1);
  EXPECT_EQ(t->CurrentHand(), TutorialManager::HandMode::None);
  EXPECT_EQ(Gm()->Coins, 3);

  std::vector<OnboardingPhases> seen;
  auto record = [&] { seen.push_back(Phase()); };

  // Closing it starts the tutorial stage: the strip opens with the free ship and the hand swipes
  // from the strip to the board's origin.
  ASSERT_TRUE(Click("OnboardingClose"));
  Seconds(1.5f);
  record();
  EXPECT_FALSE(Popup(*world)->IsOpen());
  EXPECT_EQ(Gm()->Wave, 0);
  EXPECT_EQ(Gm()->CurrentStageData.Waves(), 2);
  ASSERT_EQ(t->CurrentHand(), TutorialManager::HandMode::Swipe);
  EXPECT_EQ(t->HandTo(), (Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(t->canvasGroup->alpha, 1);
  EXPECT_FALSE(Shown("ShopButton"));
  EXPECT_FALSE(Shown("BattleButton"));
  ASSERT_EQ(inv->ShopList.size(), 1u);

  // 1. The ship goes where the hand swipes: the shop button appears, dragging stops, the hand
  //    taps the shop button.
  Drag(t->HandFrom(), t->HandTo());
  Seconds(1.0f);
  record();
  ASSERT_EQ(PieceGrid::Instance->ShipCount(), 1);
  Piece* ship = PieceGrid::Instance->ShipPieces.front();
  EXPECT_TRUE(Shown("ShopButton"));
  EXPECT_FALSE(DraggingEnabled(ship));
  ASSERT_EQ(t->CurrentHand(), TutorialManager::HandMode::Tap);

  // 2. The shop opens: only the first slot is offered, a common Swordman; the hand taps it.
  Tap(t->HandTo());
  Seconds(1.0f);
  record();
  ASSERT_TRUE(shop->IsOpen());
  ASSERT_FALSE(shop->ShopItems[0]->IsEmpty());
  EXPECT_EQ(shop->ShopItems[0]->PieceData->Type, PieceType::Swordman);
  EXPECT_EQ(shop->ShopItems[0]->PieceRarity, PieceRarity::Common);
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(shop->ShopItems[i]->IsEmpty()) << "slot " << i;
  EXPECT_FALSE(Shown("RerollButton"));
  EXPECT_FALSE(Shown("CloseShopButton"));

  // 3. The offer's card opens; the hand taps its buy button and the sell corner is hidden.
  Tap(t->HandTo());
  Seconds(1.0f);
  record();
  EXPECT_EQ(ShopPanel::ItemInfo, shop->ShopItems[0]);
  EXPECT_FALSE(inv->Sell->ActiveSelf());
  ASSERT_TRUE(shop->ShopItems[0]->BuyButton);
  EXPECT_NEAR(ScreenOf(t->HandTo()).x, shop->ShopItems[0]->BuyButton->ScreenCenter().x, 2);
  EXPECT_NEAR(ScreenOf(t->HandTo()).y, shop->ShopItems[0]->BuyButton->ScreenCenter().y, 2);

  // 4. Bought: the shop closes, the shop button hides, the hand swipes from the strip to the
  //    deck place beside the ship.
  Tap(t->HandTo());
  Seconds(1.0f);
  record();
  EXPECT_EQ(Gm()->Coins, 0);
  EXPECT_FALSE(shop->IsOpen());
  EXPECT_FALSE(Shown("ShopButton"));
  ASSERT_EQ(inv->ShopList.size(), 1u);
  EXPECT_EQ(inv->ShopList.front()->Type, PieceType::Swordman);
  ASSERT_EQ(t->CurrentHand(), TutorialManager::HandMode::Swipe);

  // 5. The Swordman goes where the hand swipes and stands on the deck; dragging stops again and
  //    the hand taps the Battle button.
  Drag(t->HandFrom(), t->HandTo());
  Seconds(1.0f);
  record();
  EXPECT_TRUE(inv->ShopList.empty());
  EXPECT_TRUE(PieceGrid::Instance->HasDamagePiece());
  EXPECT_TRUE(Shown("BattleButton"));
  for (Piece* p : Piece::s_AllPieces) EXPECT_FALSE(DraggingEnabled(p));
  ASSERT_EQ(t->CurrentHand(), TutorialManager::HandMode::Tap);

  // 6. The wave starts (the overlay closes), is fought and won by the Swordman, pays, and the
  //    second build phase opens with the top panel and the shop button back and the hand on the
  //    shop button.
  Tap(t->HandTo());
  Step(2);
  EXPECT_EQ(t->CurrentHand(), TutorialManager::HandMode::None);
  EXPECT_FLOAT_EQ(t->canvasGroup->alpha, 0);
  EXPECT_EQ(Gm()->State, GameState::Combat) << "the tutorial's first formation holds the wave";
  for (int frame = 0; frame < 30 * 60 && Gm()->State == GameState::Combat; ++frame) Step();
  ASSERT_EQ(Gm()->State, GameState::Gameover) << "the wave is cleared";
  Step();
  // The pay flies to the coin counter 0.8 s later: the counter is there to receive it.
  EXPECT_TRUE(Gm()->TopPanel->ActiveSelf()) << "the coin counter shows before the coins fly";
  for (int half = 0; half < 120 && Gm()->State != GameState::Buy; ++half) Seconds(0.5f);
  Seconds(1.0f);
  record();
  EXPECT_EQ(Gm()->State, GameState::Buy);
  EXPECT_EQ(Gm()->Wave, 1);
  EXPECT_TRUE(Gm()->TopPanel->ActiveSelf());
  EXPECT_TRUE(Shown("ShopButton"));
  EXPECT_FALSE(Shown("BattleButton"));
  ASSERT_EQ(t->CurrentHand(), TutorialManager::HandMode::Tap);

  // 7. The shop opens again: reroll, close and Battle are back, dragging too, and half a second
  //    later the hand taps the reroll button.
  const int coins = Gm()->Coins;
  Tap(t->HandTo());
  Step(2);
  EXPECT_EQ(t->CurrentHand(), TutorialManager::HandMode::None);
  Seconds(1.0f);
  record();
  EXPECT_TRUE(Shown("RerollButton"));
  EXPECT_TRUE(Shown("CloseShopButton"));
  EXPECT_TRUE(Visible("BattleButton"));
  EXPECT_FALSE(Shown("BattleButton")) << "under the shop's veil, out of a tap's reach";
  for (Piece* p : Piece::s_AllPieces) EXPECT_TRUE(DraggingEnabled(p));
  ASSERT_EQ(t->CurrentHand(), TutorialManager::HandMode::Tap);
  EXPECT_NEAR(ScreenOf(t->HandTo()).x, shop->RerollButton->ScreenCenter().x, 2);
  EXPECT_NEAR(ScreenOf(t->HandTo()).y, shop->RerollButton->ScreenCenter().y, 2);

  // 8. The reroll deals new offers and the hand goes on to the second purchase: the offer that
  //    merges with the Swordman aboard, its buy button, the drop onto that Swordman.
  Tap(t->HandTo());
  Seconds(1.0f);
  record();
  EXPECT_EQ(Gm()->Coins, coins - ShopPanel::Cost);
  ASSERT_EQ(t->CurrentHand(), TutorialManager::HandMode::Tap);
  const ShopItem* pointed = nullptr;
  for (ShopItem* item : shop->ShopItems)
    if (item && (ScreenOf(t->HandTo()) - ScreenOf(item->GetObject()->Position())).Length() < 80)
      pointed = item;
  ASSERT_NE(pointed, nullptr) << "the hand taps an offer";
  ASSERT_FALSE(pointed->IsEmpty());
  Tap(t->HandTo());
  Seconds(1.0f);
  record();
  ASSERT_EQ(ShopPanel::ItemInfo, pointed);
  EXPECT_NEAR(ScreenOf(t->HandTo()).x, pointed->BuyButton->ScreenCenter().x, 2);
  EXPECT_NEAR(ScreenOf(t->HandTo()).y, pointed->BuyButton->ScreenCenter().y, 2);
  const PieceType bought = pointed->PieceData->Type;
  Tap(t->HandTo());
  Seconds(1.0f);
  record();
  ASSERT_EQ(t->CurrentHand(), TutorialManager::HandMode::Swipe);
  ASSERT_EQ(inv->ShopList.size(), 1u);
  EXPECT_EQ(inv->ShopList.front()->Type, bought);
  Drag(t->HandFrom(), t->HandTo());
  Seconds(1.0f);
  record();
  EXPECT_TRUE(inv->ShopList.empty()) << "the second piece is aboard";

  // 9. The hand taps Battle; the wave starts and closes the overlay, which stays closed.
  ASSERT_EQ(t->CurrentHand(), TutorialManager::HandMode::Tap);
  Tap(t->HandTo());
  Step(2);
  EXPECT_EQ(Gm()->State, GameState::Combat);
  EXPECT_GE(static_cast<int>(Phase()), static_cast<int>(OnboardingPhases::end));
  EXPECT_EQ(t->CurrentHand(), TutorialManager::HandMode::None);
  EXPECT_FLOAT_EQ(t->canvasGroup->alpha, 0);

  using P = OnboardingPhases;
  EXPECT_EQ(seen, (std::vector<P>{P::OpenShop, P::SelectItem, P::BuyItem, P::MoveTroop,
                                  P::StartCombat, P::OpenShop2, P::RefreshShop, P::SelectItem2,
                                  P::BuyItem2, P::MoveTroop2, P::StartCombat2, P::end}));
}

TEST_F(OnboardingScene, AReturningPlayerSeesNoPopupAndNoStepChangesAnything) {
  Load(/*newPlayer=*/false);
  TutorialManager* t = Tutorial();
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(Popup(*world)->IsOpen());
  EXPECT_EQ(Gm()->Wave, 0);
  EXPECT_EQ(Gm()->Coins, 10);
  ASSERT_TRUE(Shown("ShopButton"));
  ASSERT_EQ(Inventory::s_Instance->ShopList.size(), 1u);
  Piece* ship = Inventory::s_Instance->ShopList.front();

  // Every step, through the driver and directly, leaves the scene as it is.
  for (int phase = 0; phase <= static_cast<int>(OnboardingPhases::end); ++phase) {
    Gm()->onboardingPhase = static_cast<OnboardingPhases>(phase);
    Gm()->ExecuteAndAdvanceOnboarding();
    Onboarding::ExecuteStep(static_cast<OnboardingPhases>(phase));
    EXPECT_EQ(static_cast<int>(Gm()->onboardingPhase), phase);
  }
  Seconds(1.0f);
  EXPECT_EQ(t->CurrentHand(), TutorialManager::HandMode::None);
  EXPECT_FLOAT_EQ(t->canvasGroup->alpha, 0);
  EXPECT_TRUE(Shown("ShopButton"));
  EXPECT_TRUE(DraggingEnabled(ship));
  EXPECT_TRUE(Inventory::s_Instance->Sell->ActiveSelf());
}

TEST_F(OnboardingScene, EveryTriggerRunsTheStepOfTheCurrentPhase) {
  Load(/*newPlayer=*/true);
  ASSERT_TRUE(Click("OnboardingClose"));
  Seconds(1.5f);
  TutorialManager* t = Tutorial();
  ASSERT_EQ(Phase(), OnboardingPhases::OpenShop);

  // Whatever calls it (here the driver directly, as a purchase or a drop would), the step is the
  // phase's: OpenShop shows the shop button and taps it.
  Gm()->ExecuteAndAdvanceOnboarding();
  Seconds(0.5f);
  EXPECT_EQ(Phase(), OnboardingPhases::SelectItem);
  EXPECT_TRUE(Shown("ShopButton"));
  EXPECT_EQ(t->CurrentHand(), TutorialManager::HandMode::Tap);

  // The reroll hint waits half a second; a reroll within it moves on to the second purchase,
  // and the late hint must not come back over the closed overlay.
  Gm()->onboardingPhase = OnboardingPhases::RefreshShop;
  Gm()->ExecuteAndAdvanceOnboarding();
  Step(3);
  Gm()->ExecuteAndAdvanceOnboarding();
  Seconds(1.5f);
  EXPECT_EQ(t->CurrentHand(), TutorialManager::HandMode::None);
  EXPECT_FLOAT_EQ(t->canvasGroup->alpha, 0);
}

TEST_F(OnboardingScene, TheRerollHintShowsOnlyWhileTheShopStaysOpen) {
  Load(/*newPlayer=*/true);
  ASSERT_TRUE(Click("OnboardingClose"));
  Seconds(1.5f);
  TutorialManager* t = Tutorial();
  ShopPanel* shop = ShopPanel::s_Instance;
  struct Case {
    const char* name;
    bool closeAtOnce;
    TutorialManager::HandMode hand;
  };
  const Case cases[] = {{"left open", false, TutorialManager::HandMode::Tap},
                        {"closed at once", true, TutorialManager::HandMode::None}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gm()->onboardingPhase = OnboardingPhases::RefreshShop;
    shop->Open();  // the trigger of the step
    Step(3);
    if (c.closeAtOnce) shop->Close();
    Seconds(1.0f);
    EXPECT_EQ(Phase(), OnboardingPhases::SelectItem2);
    EXPECT_EQ(t->CurrentHand(), c.hand);
    shop->Close();
    t->Close();
    Seconds(0.5f);
  }
}

TEST_F(OnboardingScene, ThePopupRunsItsCloseActionOnce) {
  Load(/*newPlayer=*/true);
  Onboarding* popup = Popup(*world);
  int closed = 0;
  popup->Launch([&closed] { ++closed; });
  ASSERT_TRUE(popup->IsOpen());
  ASSERT_TRUE(popup->CloseButton->interactable);
  ASSERT_TRUE(Click("OnboardingClose"));
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_FALSE(popup->CloseButton->interactable);
  popup->OnClosePressed();  // a second press, however it came, runs nothing
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Shown("OnboardingClose"));
}

TEST_F(OnboardingScene, TheHandIsDrawnOverEveryPanelItCanPointAt) {
  Load(/*newPlayer=*/true);
  ASSERT_TRUE(Click("OnboardingClose"));
  Seconds(1.5f);
  TutorialManager* t = Tutorial();
  ASSERT_TRUE(t->canvas->IsRootCanvas()) << "a canvas under another takes that one's place";
  // The shop, the strip's buttons, the popups and the settings: every canvas of the scene and
  // of the persistent set is drawn before the overlay's. Only the pointer's own hand cursor
  // and the save notice along the top edge (which the hand never points at) come after it.
  std::vector<engine::Canvas*> canvases;
  world->FindComponents(canvases, true);
  int checked = 0;
  for (engine::Canvas* c : canvases) {
    if (c == t->canvas || !c->IsRootCanvas()) continue;
    const std::string& name = c->GetObject()->Name();
    if (name == "HandCursor" || name == "SaveNotice") continue;
    EXPECT_LT(c->SortOrder(), t->canvas->SortOrder()) << name << " is drawn over the hand";
    ++checked;
  }
  EXPECT_GE(checked, 4) << "the shop, the battle's interface, the popup, the settings";
}
