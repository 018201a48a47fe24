// The inventory holder on a real scene: the strip's capacity, the sell offer, the shop and
// Battle buttons tapped through their tap targets, the fleet's layout at launch, the moves
// between the build phase and combat, the starting ship and the development key.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "Game/Enemy.h"
#include "Game/ShopPanel.h"
#include "InventoryFixture.h"
#include "Managers/EnemyManager.h"
#include "Util/DevMode.h"
#include "engine/anim/Tweens.h"
#include "engine/automation/StateDump.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/game/ShopScene.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

class InventoryTest : public InventoryFixture {
 protected:
  Vec3 Cell(Vector2Int c) const { return grid->AnchorWorldPosition(c, 0); }
  // A point over the strip, left of centre, clear of the buttons.
  Vec3 StripDrop() const { return parts.holder->Position() + Vec3{-2.6f, 0, 0}; }
  // A release point in the middle of the board, where nothing stands in these tests.
  Vec3 BoardMiddle() const { return Cell({4, 6}); }
  int Count(PieceType type) const {
    return int(std::count_if(inv->ShopList.begin(), inv->ShopList.end(),
                             [type](const Piece* p) { return p->Type == type; }));
  }
};

// ---- Capacity.

TEST_F(InventoryTest, AFullStripRefusesADropWithAFlashButAPurchaseStillEnters) {
  Build();
  Buy(PieceType::basic_ship_1);
  for (int i = 0; i < 6; ++i) Buy(PieceType::Swordman);
  EXPECT_EQ(inv->CurrentInventorySize(), 8);

  // A crew piece on the board, dragged onto the full strip: refused, back on its deck place.
  PlaceNew(PieceType::basic_ship_1, {3, 3});
  Piece* crew = PlaceNew(PieceType::Bomber, {3, 4});
  Seconds(0.3f);
  Press(Cell({3, 4}));
  MoveTo(StripDrop(), 10);
  Step(2);
  Release();
  Step(2);
  // The backdrop flashes red while it shakes ...
  EXPECT_LT(parts.background->color.g, 0.95f);
  EXPECT_NE(parts.background->GetObject()->localPosition, Inventory::k_backgroundRest);
  Seconds(0.8f);
  EXPECT_EQ(crew->Coords, Vector2Int(3, 4));
  EXPECT_EQ(std::count(inv->ShopList.begin(), inv->ShopList.end(), crew), 0);
  // ... and comes back to white and to its place.
  EXPECT_EQ(parts.background->color, Color::White());
  EXPECT_EQ(parts.background->GetObject()->localPosition, Inventory::k_backgroundRest);

  // A purchase joins without the test.
  Buy(PieceType::Cannon);
  EXPECT_EQ(inv->ShopList.size(), 8u);
  EXPECT_EQ(inv->CurrentInventorySize(), 10);  // the cannon takes two columns
}

TEST_F(InventoryTest, AStripWithRoomTakesTheDropAndCountsColumnsNotCells) {
  Build();
  Buy(PieceType::gold_ship);    // four cells over three columns
  Buy(PieceType::sniper_ship);  // four cells over two columns
  Buy(PieceType::Swordman);
  Buy(PieceType::Swordman);
  EXPECT_EQ(inv->CurrentInventorySize(), 7);

  PlaceNew(PieceType::basic_ship_1, {3, 3});
  Piece* crew = PlaceNew(PieceType::Bomber, {3, 4});
  Seconds(0.3f);
  Drag(Cell({3, 4}), StripDrop(), 10);
  EXPECT_EQ(crew->Coords, Vector2Int(-1, -1));
  EXPECT_EQ(inv->ShopList.back(), crew);
  EXPECT_EQ(crew->GetObject()->Parent(), parts.strip);
  EXPECT_EQ(inv->CurrentInventorySize(), 8);
  EXPECT_EQ(parts.background->color, Color::White());  // no warning
}

TEST_F(InventoryTest, ARepeatedWarningStillEndsWhiteAndAtRest) {
  Build();
  for (int i = 0; i < 8; ++i) Buy(PieceType::Swordman);
  Piece* extra = Buy(PieceType::Swordman);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(inv->Fits(extra));
    Step(2);  // a new warning while the last one still runs
  }
  Seconds(1.0f);
  EXPECT_EQ(parts.background->color, Color::White());
  EXPECT_EQ(parts.background->GetObject()->localPosition, Inventory::k_backgroundRest);
}

// ---- Sell offer.

// The sell corner offers and takes every piece but the player's last ship, from the strip or
// from the board; the last ship can be dragged there but neither grows, shakes nor goes.
TEST_F(InventoryTest, EveryPieceButTheLastShipIsOfferedAndSoldInTheSellCorner) {
  struct Case {
    const char* what;
    PieceType dragged;  // the free starting ship itself when a basic ship
    bool fromBoard;     // dragged from the board (first placed at (3, 3)), else from the strip
    bool secondShip;    // another ship stands on the board at (0, 0)
    bool sold;
  };
  const Case cases[] = {
      {"the only ship, from the strip", PieceType::basic_ship_1, false, false, false},
      {"the only ship, from the board", PieceType::basic_ship_1, true, false, false},
      {"one of two ships", PieceType::basic_ship_1, true, true, true},
      {"crew beside a single ship", PieceType::Swordman, false, false, true},
  };
  const Vec3 corner{-2.6f, -5.4f, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Build(/*withBattle=*/true);
    ASSERT_EQ(gm->Coins, 10);
    ASSERT_EQ(Count(PieceType::basic_ship_1), 1);  // the free starting ship
    if (c.secondShip) PlaceNew(PieceType::basic_ship_1, {0, 0});
    Piece* piece = c.dragged == PieceType::basic_ship_1 ? inv->ShopList[0] : Buy(c.dragged);
    Seconds(0.5f);
    if (c.fromBoard) {
      Drag(Handle(piece), Cell({3, 3}));
      ASSERT_EQ(piece->Coords, Vector2Int(3, 3));
    }
    const Vec3 from = c.fromBoard ? Cell({3, 3}) : Handle(piece);
    auto alive = piece->GetObject()->AliveFlag();
    const int value = piece->Data.Value();

    Press(from);
    MoveTo(BoardMiddle(), 8);
    Seconds(0.4f);
    ASSERT_TRUE(piece->PieceDrag->Dragging());
    if (c.sold) {
      EXPECT_FLOAT_EQ(parts.sellArea->localPosition.y, Inventory::k_sellShownY);
      EXPECT_FLOAT_EQ(inv->SellImage->color.a, 1);
      EXPECT_EQ(inv->SellText->text, "SELL\n" + std::to_string(value) + "<sprite=1>");
    } else {
      EXPECT_FLOAT_EQ(parts.sellArea->localPosition.y, Inventory::k_sellHiddenY);
      EXPECT_FLOAT_EQ(inv->SellImage->color.a, 0);
      EXPECT_EQ(inv->SellText->text, "");
    }
    MoveTo(corner, 8);
    Step(10);
    if (!c.sold) {
      EXPECT_FALSE(engine::Tweens::IsTweening(piece->GetObject())) << "no shake, no growth";
      EXPECT_NEAR(piece->GetObject()->localScale.x, 1, 1e-3f);
    }
    Release();
    Seconds(0.5f);
    EXPECT_EQ(*alive, !c.sold);
    EXPECT_EQ(gm->Coins, 10 + (c.sold ? value : 0));
    if (!c.sold) {
      // The corner lies below the strip's line and the strip has room: the ship waits there.
      EXPECT_EQ(piece->Coords, Vector2Int(-1, -1));
      EXPECT_EQ(Count(PieceType::basic_ship_1), 1) << "in the strip";
    }
    EXPECT_FLOAT_EQ(parts.sellArea->localPosition.y, Inventory::k_sellHiddenY);
    EXPECT_FLOAT_EQ(inv->SellImage->color.a, 0);
  }
}

TEST_F(InventoryTest, TheSellLabelEmptiesWithoutEverShowingHalfATag) {
  Build();
  PlaceNew(PieceType::basic_ship_1, {0, 0});
  Piece* ship = Buy(PieceType::basic_ship_1);
  inv->ShowSell(ship);
  const std::string full = inv->SellText->text;
  inv->HideSell();
  for (int i = 0; i < 8; ++i) {
    Step();
    const std::string& now = inv->SellText->text;
    EXPECT_EQ(full.compare(0, now.size(), now), 0) << now;  // always a prefix
    const size_t open = now.rfind('<');
    EXPECT_TRUE(open == std::string::npos || now.find('>', open) != std::string::npos) << now;
  }
  EXPECT_EQ(inv->SellText->text, "");
}

// ---- Buttons.

TEST_F(InventoryTest, TheBattleButtonWaitsForCrewOrWeaponsThenLaunchesOnce) {
  Build(/*withBattle=*/true);
  ASSERT_EQ(Count(PieceType::basic_ship_1), 1);  // the free starting ship
  EXPECT_EQ(inv->BattleButtonImage->color, Inventory::k_grey);

  // Without crew or weapons a tap does nothing.
  ASSERT_TRUE(Click("BattleButton"));
  Seconds(0.3f);
  EXPECT_EQ(gm->State, GameState::Buy);
  EXPECT_TRUE(ShipManager::s_Instance->Ships.empty());

  // The starting ship onto the board, a crew piece onto its deck, by real drags.
  Piece* ship = inv->ShopList.front();
  Drag(Handle(ship), Cell({3, 3}));
  ASSERT_EQ(ship->Coords, Vector2Int(3, 3));
  Piece* crew = Buy(PieceType::Swordman);
  Seconds(0.3f);
  Drag(Handle(crew), Cell({3, 4}));
  ASSERT_EQ(crew->Coords, Vector2Int(3, 4));
  EXPECT_EQ(inv->BattleButtonImage->color, Color::White());

  ASSERT_TRUE(Click("BattleButton"));
  EXPECT_NE(gm->State, GameState::Buy);  // in combat (a wave without enemies ends at once)
  ASSERT_EQ(ShipManager::s_Instance->Ships.size(), 1u);
  // A second press while the fleet is out launches nothing more.
  inv->Battle();
  EXPECT_EQ(ShipManager::s_Instance->Ships.size(), 1u);
  Seconds(0.5f);
  // The buttons have left the screen with the holder: nothing to tap.
  EXPECT_EQ(engine::Button::Find("BattleButton"), nullptr);
  EXPECT_EQ(engine::Button::Find("ShopButton"), nullptr);
}

TEST_F(InventoryTest, TheShopButtonPulsesAndOpensTheShop) {
  Build();
  scenes::ShopSceneParts shop = scenes::BuildShop(*world, nullptr);
  inv->Shop = shop.panel;
  Step();
  ASSERT_FALSE(shop.panel->IsOpen());
  ASSERT_TRUE(Click("ShopButton"));
  EXPECT_TRUE(shop.panel->IsOpen());
  Seconds(0.15f);
  EXPECT_LT(parts.shopButton->localScale.x, 0.99f);
  EXPECT_LT(inv->SummonButtonImage->color.r, 0.9f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(parts.shopButton->localScale.x, 1);
  EXPECT_EQ(inv->SummonButtonImage->color, Color::White());
}

// ---- Phases.

TEST_F(InventoryTest, LaunchSendsBoardAndStripAwayAndTheNextBuildPhaseBringsThemBack) {
  Build();
  // The shop's close button: its hit area is switched off while the fleet is out.
  engine::Canvas* shopCanvas = engine::UiBuilder::AddCanvas(*world, "ShopCanvas", 5);
  engine::Button* close = engine::UiBuilder::AddButton(shopCanvas->GetObject(), "CloseShopButton",
                                                       engine::Anchor::Center, {0, 0}, {100, 100});
  inv->_closeButton = close;

  PlaceNew(PieceType::basic_ship_1, {3, 3});
  PlaceNew(PieceType::Cannon, {3, 4});
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(parts.veil->color.a, Inventory::k_veilAlpha);
  inv->Battle();
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(parts.holder->localPosition.y, Inventory::s_PositionY * 3);
  EXPECT_FLOAT_EQ(board.board->localPosition.y, Inventory::k_boardCombatY);
  EXPECT_FLOAT_EQ(board.board->localScale.x, Inventory::k_boardCombatScale);
  EXPECT_FALSE(parts.background->GetObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(parts.veil->color.a, 0);
  EXPECT_FALSE(close->TargetGraphic()->raycastTarget);

  inv->Init();
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(parts.holder->localPosition.y, Inventory::s_PositionY);
  EXPECT_FLOAT_EQ(board.board->localPosition.y, Inventory::k_boardBuildY);
  EXPECT_FLOAT_EQ(board.board->localScale.x, 1);
  EXPECT_TRUE(parts.background->GetObject()->ActiveSelf());
  EXPECT_EQ(parts.background->color, Color::White());
  EXPECT_FLOAT_EQ(parts.veil->color.a, Inventory::k_veilAlpha);
  EXPECT_TRUE(close->TargetGraphic()->raycastTarget);
}

TEST_F(InventoryTest, OnlyTheFirstBuildPhaseOfAStageGivesTheFreeShip) {
  Build(/*withBattle=*/true);
  ASSERT_EQ(inv->ShopList.size(), 1u);
  Piece* ship = inv->ShopList.front();
  EXPECT_EQ(ship->Type, PieceType::basic_ship_1);
  EXPECT_EQ(ship->Data.Level, 0);
  Drag(Handle(ship), Cell({3, 3}));
  ASSERT_EQ(ship->Coords, Vector2Int(3, 3));
  PlaceNew(PieceType::Swordman, {3, 4});
  const int coins = gm->Coins;

  ASSERT_TRUE(Click("BattleButton"));
  Seconds(0.2f);
  // The fleet wins: the wave's enemies die, the payout runs, the next build phase opens.
  std::vector<Enemy*> wave = EnemyManager::s_Instance->Enemies;
  ASSERT_FALSE(wave.empty());
  for (Enemy* e : wave) e->TakeDamage(1e9f, DamageType::None);
  Seconds(4.0f);
  OpenBuildPhase();
  Seconds(0.5f);
  EXPECT_EQ(gm->State, GameState::Buy);
  EXPECT_EQ(gm->Wave, 1);
  EXPECT_GT(gm->Coins, coins);
  EXPECT_TRUE(inv->ShopList.empty());
  EXPECT_FLOAT_EQ(parts.holder->localPosition.y, Inventory::s_PositionY);
  EXPECT_FLOAT_EQ(board.board->localPosition.y, Inventory::k_boardBuildY);
  EXPECT_TRUE(ShipManager::s_Instance->Ships.empty());  // the last wave's fleet is cleared
}

// ---- Odds and ends.

// The free pieces come only in a run started with --dev; without it "z" does nothing.
TEST_F(InventoryTest, TheDevelopmentKeyAddsThreeRandomPiecesOnlyInADevelopmentRun) {
  Build();
  engine::Input::QueueKey("z");
  Step();
  EXPECT_TRUE(inv->ShopList.empty());

  DevMode::SetEnabled(true);
  engine::Input::QueueKey("z");
  Step();
  DevMode::SetEnabled(false);
  ASSERT_EQ(inv->ShopList.size(), 3u);
  for (const Piece* p : inv->ShopList) {
    EXPECT_EQ(p->GetObject()->Parent(), parts.strip);
    EXPECT_NE(PieceData::Find(p->Type), nullptr);
  }
}

TEST_F(InventoryTest, TheMergeCapIsCountedAfreshWhenTheHolderWakes) {
  Piece::MaxMerge = 1;
  Build();
  EXPECT_EQ(Piece::MaxMerge, 5);  // the catalogue's five thresholds, all reached at level 0
}

TEST_F(InventoryTest, TheDumpListsTheStripInOrder) {
  scenes::InstallInventoryDump();
  Build();
  Piece* a = Buy(PieceType::Swordman, 1);
  Piece* b = Buy(PieceType::gold_ship);
  Seconds(0.5f);
  const nlohmann::json dump = engine::StateDump::Build(*world)["inventory"];
  ASSERT_TRUE(dump.is_array());
  ASSERT_EQ(dump.size(), 2u);
  EXPECT_EQ(dump[0]["id"], a->Id);
  EXPECT_EQ(dump[0]["Type"], "Swordman");
  EXPECT_EQ(dump[0]["Level"], 1);
  EXPECT_EQ(dump[1]["Type"], "gold_ship");
  EXPECT_NEAR(dump[1]["world"][0].get<float>(), b->GetObject()->Position().x, 0.01f);
  EXPECT_NEAR(dump[1]["world"][1].get<float>(), b->GetObject()->Position().y, 0.01f);
  EXPECT_LT(dump[1]["world"][1].get<float>(), Inventory::s_PositionY)
      << "across the strip's middle";

  world->DestroyImmediate(parts.holder);
  EXPECT_TRUE(engine::StateDump::Build(*world)["inventory"].is_null());
}

}  // namespace

TEST_F(InventoryTest, StripPiecesDrawOnlyInsideTheStripWhileLiftedAndPlacedOnesDrawEverywhere) {
  Build();
  ASSERT_NE(inv->StripMask, nullptr);
  // The window runs inside the backdrop's ends: a long row slides under them.
  const engine::Rect window = inv->StripMask->WorldRect();
  const engine::Rect backdrop = parts.background->WorldBounds();
  EXPECT_GT(window.x, backdrop.x);
  EXPECT_LT(window.x + window.width, backdrop.x + backdrop.width);
  EXPECT_GT(window.width, backdrop.width * 0.9f);

  // Fourteen columns, wider than the screen, with a ship in the middle.
  for (int i = 0; i < 3; ++i) Buy(PieceType::Cannon);
  Piece* ship = Buy(PieceType::basic_ship_1);
  for (int i = 0; i < 3; ++i) Buy(PieceType::Cannon);
  Seconds(0.5f);
  auto drawnThroughTheWindow = [&](const Piece* p) {
    std::vector<engine::SpriteRenderer*> renderers;
    p->GetObject()->GetComponentsInChildren(renderers, true);
    int inside = 0;
    for (engine::SpriteRenderer* r : renderers)
      if (r->maskInteraction == engine::MaskInteraction::VisibleInsideMask &&
          engine::SpriteMask::FindFor(r->GetObject()) == inv->StripMask)
        ++inside;
    return !renderers.empty() && inside == int(renderers.size());
  };
  for (const Piece* p : StripPieces()) EXPECT_TRUE(drawnThroughTheWindow(p));

  // Lifted out of the strip and dropped on the board, the ship is drawn wherever it goes.
  auto drawnFreely = [](const Piece* p) {
    std::vector<engine::SpriteRenderer*> renderers;
    p->GetObject()->GetComponentsInChildren(renderers, true);
    for (engine::SpriteRenderer* r : renderers)
      if (r->maskInteraction != engine::MaskInteraction::None) return false;
    return true;
  };
  Press(Handle(ship));
  MoveTo(grid->AnchorWorldPosition({3, 3}, 0));
  ASSERT_TRUE(PieceDrag::IsDragging);
  EXPECT_TRUE(drawnFreely(ship)) << "while dragged";
  Step(3);
  Release();
  Seconds(0.5f);
  ASSERT_EQ(ship->Coords, Vector2Int(3, 3));
  EXPECT_TRUE(drawnFreely(ship)) << "on the board";
}
