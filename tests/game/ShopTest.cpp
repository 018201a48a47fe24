// The shop on a real battle scene: board, battle driver, inventory strip and shop from their own
// builders, wired as the game wires them, stepped frame by frame with real pointer taps on the
// shop's buttons (a 540 x 960 screen, the battle camera).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/PieceDrag.h"
#include "Game/ShopItem.h"
#include "Game/ShopPanel.h"
#include "Managers/Atlas.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "Managers/TutorialManager.h"
#include "Util/PauseStatus.h"
#include "content/art/GameArt.h"
#include "engine/anim/Tweens.h"
#include "engine/automation/StateDump.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "scenes/GameRuntime.h"
#include "scenes/SceneKit.h"
#include "scenes/game/BattleScene.h"
#include "scenes/game/BoardScene.h"
#include "scenes/game/InventoryScene.h"
#include "scenes/game/ShopScene.h"

using engine::Color;

namespace {

constexpr Color k_red{1, 0, 0, 1};

bool Shown(const engine::Object* o) { return o && o->ActiveInHierarchy(); }
bool Shown(const engine::Component* c) { return c && c->GetObject()->ActiveInHierarchy(); }

}  // namespace

class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt = scenes::MakeGameRuntime();
    world = &rt->GetWorld();
    world->RegisterScene("Menu", [](engine::World&) {});
  }

  void TearDown() override { rt.reset(); }

  // The scene as the game composes it, on a profile at `stage`; the first frame fills the shop
  // and the build phase opens.
  void Build(int stage, bool newUser = false, uint64_t seed = 1) {
    Player::SetStage(stage);
    if (!newUser) Player::SetNewUser(false);
    engine::Random::InitState(seed);
    {
      engine::BuildScope scope(*world);
      camera = scenes::AddMainCamera(*world, 7, Color::Black());
      if (newUser) world->Instantiate(TutorialManagerTemplate);
      board = scenes::BuildBoard(*world, nullptr);
      battle = scenes::BuildBattle(*world, nullptr);
      inventory = scenes::BuildInventory(*world, nullptr);
      shop = scenes::BuildShop(*world, nullptr);
      gm = battle.gameManager;
      gm->Grid = board.grid;
      gm->ShopPanel = shop.panel;
      inventory.inventory->PieceTemplate = board.pieceTemplate;
      inventory.inventory->Shop = shop.panel;
      inventory.inventory->_closeButton = shop.closeButton;
      shop.panel->SetPieceTemplate(board.pieceTemplate);
    }
    panel = shop.panel;
    Seconds(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      rt->StepFrame();
    }
  }
  void Seconds(float s) { Frames(int(s / engine::Time::kFrameTime + 0.5f)); }

  // A finger tap on a shown button, exactly where it is drawn.
  void Tap(const engine::Button* button) {
    ASSERT_TRUE(button && button->IsShown()) << "button not shown";
    const engine::Vec2 at = button->ScreenCenter();
    engine::Input::QueuePress(at);
    Frames(1);
    engine::Input::QueueRelease(at);
    Frames(1);
  }
  void Tap(const char* name) { Tap(engine::Button::Find(name)); }
  void TapScreen(engine::Vec2 at) {
    engine::Input::QueuePress(at);
    Frames(1);
    engine::Input::QueueRelease(at);
    Frames(1);
  }
  // Beside the panel and its card: the screen's upper left corner, over the dark veil.
  void TapBeside() { TapScreen({20, 940}); }
  void TapOffer(int slot) { Tap(shop.items[slot]->GetObject()->GetComponent<engine::Button>()); }

  // Opens the shop with the inventory's shop button and lets the pop-in end.
  void OpenShop() {
    Tap("ShopButton");
    Seconds(0.8f);
    ASSERT_TRUE(panel->IsOpen());
  }

  // What each slot offers (kind and level), none when sold out.
  using Offer = std::optional<std::pair<PieceType, int>>;
  std::vector<Offer> Offers() const {
    std::vector<Offer> out;
    for (ShopItem* item : shop.items) {
      if (item->IsEmpty())
        out.push_back(std::nullopt);
      else
        out.push_back(std::pair{item->PieceData->Type, item->PieceData->Level});
    }
    return out;
  }
  static bool IsShip(const Offer& o) {
    return o && PieceData::Find(o->first)->SuperType == PieceSuperType::Ship;
  }
  // A slot given a chosen offer, as a draw would leave it.
  void SetOffer(int slot, PieceType type, PieceRarity rarity) {
    ShopItem* item = shop.items[slot];
    item->PieceData = *PieceData::Find(type);
    item->PieceData->Level = static_cast<int>(rarity);
    item->PieceRarity = rarity;
    item->UpdateVisuals();
  }
  std::vector<Piece*>& Strip() { return inventory.inventory->ShopList; }

  std::unique_ptr<engine::Runtime> rt;
  engine::World* world = nullptr;
  engine::Camera* camera = nullptr;
  scenes::BoardSceneParts board;
  scenes::BattleSceneParts battle;
  scenes::InventorySceneParts inventory;
  scenes::ShopSceneParts shop;
  GameManager* gm = nullptr;
  ShopPanel* panel = nullptr;
};

TEST_F(ShopTest, FirstStockHoldsNoShipAndThreeDistinctFittingOffersPlusOneFromTheRest) {
  // Stage 3 at wave 0: the size-fitting pool is the one-cell crew and weapons (Swordman, Bomber,
  // Sawblade); the rest (Rifleman, Cannon, Ammo) fills the fourth offer.
  const std::set<PieceType> fitting{PieceType::Swordman, PieceType::Bomber, PieceType::Sawblade};
  const std::set<PieceType> rest{PieceType::Rifleman, PieceType::Cannon, PieceType::Ammo1x1};
  for (uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    SCOPED_TRACE(seed);
    TearDown();
    SetUp();
    Build(3, false, seed);
    ASSERT_EQ(gm->Wave, 0);
    std::set<PieceType> seenFitting;
    int fromRest = 0;
    for (const Offer& offer : Offers()) {
      ASSERT_TRUE(offer.has_value());
      EXPECT_FALSE(IsShip(offer));
      if (fitting.count(offer->first)) seenFitting.insert(offer->first);
      if (rest.count(offer->first)) ++fromRest;
    }
    EXPECT_EQ(seenFitting, fitting);  // three distinct records from the fitting pool
    EXPECT_EQ(fromRest, 1);
  }
}

TEST_F(ShopTest, FirstStagesShowOnlyTwoOffersAfterEveryDraw) {
  struct Case {
    int stage;
    int offers;
  };
  for (const Case& c : {Case{0, 2}, Case{1, 2}, Case{2, 4}}) {
    SCOPED_TRACE(c.stage);
    TearDown();
    SetUp();
    Build(c.stage);
    OpenShop();
    for (int round = 0; round < 3; ++round) {
      const auto offers = Offers();
      EXPECT_EQ(std::ranges::count(offers, Offer{}), 4 - c.offers);
      for (int slot = c.offers; slot < 4; ++slot) {
        EXPECT_TRUE(shop.items[slot]->IsEmpty());
        EXPECT_TRUE(Shown(shop.items[slot]->_soldOutImage));
        EXPECT_FALSE(Shown(shop.items[slot]->_costText));
      }
      gm->Coins = 10;
      Tap("RerollButton");
    }
  }
}

// A reroll costs 2 coins: with 2 or more it draws a new stock, with fewer it changes nothing.
// Its price is red while fewer than 2 coins are left, every offer the coins cannot pay is red,
// the shop stays open, and the state dump says the same.
TEST_F(ShopTest, ARerollGoesThroughWithTwoCoinsOrMoreAndNeverWithFewer) {
  for (int coins : {3, 2, 1, 0}) {
    SCOPED_TRACE(testing::Message() << coins << " coins");
    TearDown();
    SetUp();
    scenes::InstallShopDump();
    Build(2);
    gm->Coins = coins;
    OpenShop();
    EXPECT_EQ(shop.rerollCost->text, "2");
    EXPECT_EQ(shop.rerollCost->color, coins >= 2 ? Color::White() : k_red);
    const auto before = Offers();

    Tap("RerollButton");
    const bool rolled = coins >= 2;
    const int left = rolled ? coins - 2 : coins;
    EXPECT_EQ(gm->Coins, left);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(shop.rerollCost->color, left >= 2 ? Color::White() : k_red);
    const auto offers = Offers();
    if (rolled) {
      // At wave 0 a reroll always offers one ship, with the rest of the stock around it.
      EXPECT_EQ(std::ranges::count_if(offers, IsShip), 1);
      EXPECT_EQ(std::ranges::count(offers, Offer{}), 0);
    } else {
      EXPECT_EQ(offers, before);
    }
    const nlohmann::json dump = engine::StateDump::Build(*world)["shop"];
    EXPECT_EQ(dump["open"], true);
    EXPECT_EQ(dump["reroll"]["red"], left < 2);
    for (size_t slot = 0; slot < shop.items.size(); ++slot) {
      const ShopItem* item = shop.items[slot];
      if (item->IsEmpty()) continue;
      const bool red = item->Cost() > left;
      EXPECT_EQ(item->_costText->color == k_red, red) << "slot " << slot;
      EXPECT_EQ(dump["offers"][slot]["red"], red) << "slot " << slot;
    }
  }
}

TEST_F(ShopTest, TappingAnOfferThenBuyPaysPutsThePieceInTheStripAndClosesTheShop) {
  Build(3);
  const size_t stripBefore = Strip().size();  // the stage's free ship
  OpenShop();
  const PieceType type = shop.items[1]->PieceData->Type;
  const int level = shop.items[1]->PieceData->Level;
  const int cost = shop.items[1]->Cost();
  ASSERT_GT(cost, 0);

  TapOffer(1);
  EXPECT_EQ(ShopPanel::ItemInfo, shop.items[1]);
  EXPECT_TRUE(Shown(shop.items[1]->_infoWindow));
  Tap("BuyButton");

  EXPECT_EQ(gm->Coins, 10 - cost);
  ASSERT_EQ(Strip().size(), stripBefore + 1);
  EXPECT_EQ(Strip().back()->Type, type);
  EXPECT_EQ(Strip().back()->Data.Level, level);
  EXPECT_TRUE(shop.items[1]->IsEmpty());
  EXPECT_EQ(ShopPanel::ItemInfo, nullptr);
  EXPECT_FALSE(panel->IsOpen());
  Seconds(0.5f);
  EXPECT_FALSE(Shown(shop.panelObject));
  // The bought piece joined the strip's row under the holder.
  EXPECT_EQ(Strip().back()->GetObject()->Parent(), inventory.strip);

  // Sold out stays sold out until a reroll.
  OpenShop();
  EXPECT_TRUE(Shown(shop.items[1]->_soldOutImage));
  TapOffer(1);
  EXPECT_EQ(ShopPanel::ItemInfo, nullptr);
}

TEST_F(ShopTest, AnEpicOfferCostsItsRoundedPriceAndBuysALevelThreePiece) {
  Build(3);
  OpenShop();
  SetOffer(0, PieceType::Swordman, PieceRarity::Epic);           // 3 x 1.6^3 = 12.288
  SetOffer(2, PieceType::basic_ship_2, PieceRarity::Legendary);  // 6 x 1.6^4 = 39.32
  EXPECT_EQ(shop.items[0]->Cost(), 12);
  EXPECT_EQ(shop.items[2]->Cost(), 39);
  EXPECT_TRUE(Shown(shop.items[0]->_rarityGlow1));
  EXPECT_TRUE(Shown(shop.items[0]->_rarityGlow2));
  EXPECT_FLOAT_EQ(shop.items[0]->_rarityGlow1->color.a, 3 * 0.15f);
  EXPECT_FLOAT_EQ(shop.items[0]->_rarityGlow2->color.a, 3 * 0.2f);
  EXPECT_EQ(shop.items[0]->_rarityGlow1->color.WithAlpha(1), (Color{0.7922f, 0.149f, 1, 1}));
  gm->Coins = 12;
  TapOffer(0);
  Tap("BuyButton");
  EXPECT_EQ(gm->Coins, 0);
  EXPECT_EQ(Strip().back()->Type, PieceType::Swordman);
  EXPECT_EQ(Strip().back()->Data.Level, 3);
}

TEST_F(ShopTest, UnaffordablePricesAreRedAndTheirPurchaseDoesNothing) {
  Build(3);
  SetOffer(0, PieceType::Swordman, PieceRarity::Common);    // 3
  SetOffer(1, PieceType::Swordman, PieceRarity::Uncommon);  // 5
  gm->Coins = 4;
  OpenShop();
  EXPECT_EQ(shop.items[0]->_costText->text, "3");
  EXPECT_EQ(shop.items[0]->_costText->color, Color::White());
  EXPECT_EQ(shop.items[1]->_costText->text, "5");
  EXPECT_EQ(shop.items[1]->_costText->color, k_red);
  EXPECT_EQ(shop.rerollCost->color, Color::White());

  const size_t strip = Strip().size();
  TapOffer(1);
  EXPECT_EQ(shop.items[1]->_infoCostText->color, k_red);
  Tap("BuyButton");
  EXPECT_EQ(gm->Coins, 4);
  EXPECT_EQ(Strip().size(), strip);
  EXPECT_FALSE(shop.items[1]->IsEmpty());
  EXPECT_TRUE(panel->IsOpen());

  // One coin: the reroll's price is red when the shop opens, and a tap does nothing.
  Tap("CloseShopButton");
  Seconds(0.5f);
  gm->Coins = 1;
  const auto offers = Offers();
  OpenShop();
  EXPECT_EQ(shop.rerollCost->color, k_red);
  Tap("RerollButton");
  EXPECT_EQ(gm->Coins, 1);
  EXPECT_EQ(Offers(), offers);
}

TEST_F(ShopTest, InfoCardShowsSizeStatsAndPicturesForTheOfferedKind) {
  struct Case {
    PieceType type;
    PieceRarity rarity;
    float height;
    const char* hp;
    const char* atk;    // nullptr: the attack line is hidden
    const char* speed;  // nullptr: the attack-speed line is hidden
    bool damageIcon;
    const char* picture;
  };
  const Case cases[] = {
      {PieceType::Swordman, PieceRarity::Common, 641, "60", "15", "3", true, "swordsman_piece_00"},
      // 4 x 1.6^2 x 10 = 102.4, 1.3 x 2.56 x 10 = 33.28; a Rifleman's cooldown never changes.
      {PieceType::Rifleman, PieceRarity::Rare, 701, "102", "33", "2", true, "rifleman_piece_02"},
      {PieceType::Cannon, PieceRarity::Common, 641, "100", "60", "8", true, "cannon_piece_00"},
      {PieceType::basic_ship_1, PieceRarity::Uncommon, 701, "96", nullptr, nullptr, false,
       "shop_basicship1_01"},
      // 6 - 0.3 x 2 = 5.4 s between payouts.
      {PieceType::gold_ship, PieceRarity::Rare, 918, "51", nullptr, "5.4", false, "shop_gold_02"},
      {PieceType::ammo_ship, PieceRarity::Common, 768, "40", nullptr, nullptr, false,
       "shop_ammoship_00"},
      {PieceType::Ammo1x1, PieceRarity::Common, 641, "0", nullptr, nullptr, false, "ammo_piece_00"},
  };
  Build(3);
  OpenShop();
  ShopItem* item = shop.items[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.type)));
    SetOffer(0, c.type, c.rarity);
    TapOffer(0);
    ASSERT_EQ(ShopPanel::ItemInfo, item);
    EXPECT_EQ(item->_infoWindow->GetRectTransform()->Size(),
              (engine::Vec2{ShopItem::k_infoWidth, c.height}));
    const PieceData& record = *PieceData::Find(c.type);
    EXPECT_EQ(item->_infoPieceNameText->text, record.Name);
    EXPECT_EQ(item->_infoTypeName->text, ToString(record.SuperType));
    EXPECT_EQ(item->_infoRarityText->text, ToString(c.rarity));
    EXPECT_EQ(item->_infoRarityText->color,
              ShopItem::k_defaultRarityColors[static_cast<int>(c.rarity)]);
    EXPECT_EQ(item->_infoDescriptionText->text, record.Description);
    EXPECT_EQ(item->_infoHpText->text, c.hp);
    EXPECT_EQ(Shown(item->_infoAtkStat), c.atk != nullptr);
    if (c.atk) {
      EXPECT_EQ(item->_infoAtkText->text, c.atk);
    }
    EXPECT_EQ(Shown(item->_infoAtkSpdStat), c.speed != nullptr);
    if (c.speed) {
      EXPECT_EQ(item->_infoAtkSpdText->text, c.speed);
    }
    EXPECT_EQ(Shown(item->_damageTypeIcon), c.damageIcon);
    if (c.damageIcon) {
      EXPECT_EQ(item->_damageTypeIcon->sprite,
                Atlas::GetSprite(
                    "Shop", std::string(ToString(record.ProjectileData->DamageType)) + "_icon"));
    }
    const bool ship = record.SuperType == PieceSuperType::Ship;
    EXPECT_EQ(item->_infoPieceImage->sprite, Atlas::GetSprite(ship ? "Shop" : "Pieces", c.picture));
    EXPECT_NE(item->_infoPieceImage->sprite, Atlas::NullSprite());
    EXPECT_EQ(Shown(item->_infoPieceBackground), !ship);
    EXPECT_EQ(item->_infoCostText->text, std::to_string(item->Cost()));
    // The picture stays inside its box on the card, whatever the card's height.
    engine::Rect box, picture;
    ASSERT_TRUE(item->_infoPieceImage->GetObject()
                    ->Parent()
                    ->GetComponent<engine::RectTransform>()
                    ->ScreenRect(box));
    ASSERT_TRUE(item->_infoPieceImage->GetRectTransform()->ScreenRect(picture));
    EXPECT_LE(picture.width, box.width + 0.5f);
    EXPECT_LE(picture.height, box.height + 0.5f);
    item->CloseInfo();
  }
}

TEST_F(ShopTest, OneCardAtATimeAndATapBesideItClosesIt) {
  Build(3);
  OpenShop();
  TapOffer(0);
  TapOffer(2);
  EXPECT_EQ(ShopPanel::ItemInfo, shop.items[2]);
  EXPECT_FALSE(Shown(shop.items[0]->_infoWindow));
  EXPECT_TRUE(Shown(shop.items[2]->_infoWindow));
  // A tap on the card itself keeps it; a tap on the dark veil closes it.
  engine::Rect card;
  ASSERT_TRUE(shop.items[2]->_infoWindow->GetRectTransform()->ScreenRect(card));
  TapScreen(card.Center() + engine::Vec2{0, card.height * 0.3f});
  EXPECT_EQ(ShopPanel::ItemInfo, shop.items[2]);
  TapBeside();
  EXPECT_EQ(ShopPanel::ItemInfo, nullptr);
  EXPECT_FALSE(Shown(shop.items[2]->_infoWindow));
  EXPECT_TRUE(panel->IsOpen());
}

TEST_F(ShopTest, OpeningFadesAndPopsInAndAQuickReopenIsNotHiddenByTheClosingFade) {
  Build(3);
  EXPECT_FALSE(Shown(shop.panelObject));
  Tap("ShopButton");
  EXPECT_TRUE(Shown(shop.panelObject));
  EXPECT_LT(panel->_canvasGroup->alpha, 1);
  EXPECT_LT(shop.body->localScale.x, 1);
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(panel->_canvasGroup->alpha, 1);
  for (engine::Object* part :
       {shop.body, shop.closeButton->GetObject(), shop.rerollButton->GetObject()})
    EXPECT_FLOAT_EQ(part->localScale.x, 1);

  Tap("CloseShopButton");
  Frames(3);
  EXPECT_LT(panel->_canvasGroup->alpha, 1);
  Tap("ShopButton");  // the veil is still fading out when the shop opens again
  Seconds(0.8f);
  EXPECT_TRUE(Shown(shop.panelObject));
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_FLOAT_EQ(panel->_canvasGroup->alpha, 1);
}

TEST_F(ShopTest, ANewPlayersFirstOffersAreCommonSwordmenAndTheirCardStaysOpen) {
  Build(0, /*newUser=*/true);
  for (int slot = 0; slot < 2; ++slot) {
    ASSERT_FALSE(shop.items[slot]->IsEmpty());
    EXPECT_EQ(shop.items[slot]->PieceData->Type, PieceType::Swordman);
    EXPECT_EQ(shop.items[slot]->PieceRarity, PieceRarity::Common);
    EXPECT_EQ(shop.items[slot]->Cost(), 3);
  }
  EXPECT_TRUE(shop.items[2]->IsEmpty());
  EXPECT_TRUE(shop.items[3]->IsEmpty());

  // The tutorial opens the shop and then shows the first offer's card; it must stay open for the
  // buy step even when the player taps beside it.
  gm->onboardingPhase = OnboardingPhases::SelectItem;
  panel->Open();
  Seconds(0.8f);
  TapOffer(0);
  EXPECT_EQ(ShopPanel::ItemInfo, shop.items[0]);
  TapBeside();
  EXPECT_EQ(ShopPanel::ItemInfo, shop.items[0]);
  EXPECT_TRUE(Shown(shop.items[0]->_infoWindow));
}

TEST_F(ShopTest, DumpListsOffersWithNullForSoldOutSlots) {
  scenes::InstallShopDump();
  Build(1);
  nlohmann::json dump = engine::StateDump::Build(*world)["shop"];
  EXPECT_EQ(dump["open"], false);
  ASSERT_EQ(dump["offers"].size(), 4u);
  for (int slot = 0; slot < 2; ++slot) {
    const ShopItem* item = shop.items[slot];
    EXPECT_EQ(dump["offers"][slot]["slot"], slot);
    EXPECT_EQ(dump["offers"][slot]["Type"], ToString(item->PieceData->Type));
    EXPECT_EQ(dump["offers"][slot]["Level"], item->PieceData->Level);
    EXPECT_EQ(dump["offers"][slot]["Cost"], item->Cost());
  }
  EXPECT_TRUE(dump["offers"][2].is_null());
  EXPECT_TRUE(dump["offers"][3].is_null());
  OpenShop();
  EXPECT_EQ(engine::StateDump::Build(*world)["shop"]["open"], true);
  rt.reset();
  EXPECT_TRUE(engine::StateDump::Build(*std::make_unique<engine::World>())["shop"].is_null());
}

TEST(ShopRules, WaveTablesAndRarityRolls) {
  struct Row {
    int wave;
    int maxSize;
    float shipChance;
  };
  for (const Row& r : {Row{-1, 1, 1}, Row{0, 1, 1}, Row{1, 2, 1}, Row{2, 4, 0.9f}, Row{3, 99, 0.8f},
                       Row{4, 99, 0.75f}, Row{12, 99, 0.75f}}) {
    EXPECT_EQ(ShopPanel::MaxSizeAllowedForWave(r.wave), r.maxSize) << r.wave;
    EXPECT_FLOAT_EQ(ShopPanel::ShipProbabilityForWave(r.wave), r.shipChance) << r.wave;
  }
  // Rolled frequencies follow the wave's weights; the wave-3 row's missing 0.05 rolls Common.
  struct Weights {
    int wave;
    std::array<double, 5> expected;
  };
  engine::Random::InitState(11);
  for (const Weights& w :
       {Weights{0, {0.99, 0.008, 0.002, 0, 0}}, Weights{3, {0.80, 0.15, 0.045, 0.004, 0.001}},
        Weights{5, {0.7, 0.22, 0.06, 0.015, 0.005}}}) {
    std::array<int, 5> counts{};
    const int rolls = 40000;
    for (int i = 0; i < rolls; ++i) ++counts[static_cast<int>(ShopPanel::GetRandomRarity(w.wave))];
    for (int k = 0; k < 5; ++k) {
      EXPECT_NEAR(counts[k] / double(rolls), w.expected[k], 0.006) << w.wave << " rarity " << k;
      if (w.expected[k] == 0) {
        EXPECT_EQ(counts[k], 0);
      }
    }
  }
}

// The tree's Luck slot: each step moves 5 % of every level's rolls one level up (Legendary
// keeps its own); 20 steps move them all.
TEST(ShopRules, EachLuckStepLiftsFivePercentOfTheRollsOneLevel) {
  engine::SettingsStore::Open("");
  Player::ClearCache();
  struct Case {
    int luck;
    std::array<double, 5> expected;  // wave 5: 0.7, 0.22, 0.06, 0.015, 0.005 without luck
  };
  engine::Random::InitState(5);
  for (const Case& c :
       {Case{0, {0.7, 0.22, 0.06, 0.015, 0.005}}, Case{2, {0.63, 0.268, 0.076, 0.0195, 0.0065}},
        Case{20, {0, 0.7, 0.22, 0.06, 0.02}}}) {
    Player::SetLuckIncrement(c.luck);
    std::array<int, 5> counts{};
    const int rolls = 40000;
    for (int i = 0; i < rolls; ++i) ++counts[static_cast<int>(ShopPanel::GetRandomRarity(5))];
    for (int k = 0; k < 5; ++k)
      EXPECT_NEAR(counts[k] / double(rolls), c.expected[k], 0.006)
          << "luck " << c.luck << ", rarity " << k;
  }
  // Without luck the roll takes one draw, as before the tree had a Luck slot.
  Player::SetLuckIncrement(0);
  engine::Random::InitState(9);
  ShopPanel::GetRandomRarity(5);
  const float next = engine::Random::Value();
  engine::Random::InitState(9);
  engine::Random::Value();
  EXPECT_EQ(engine::Random::Value(), next);
  engine::SettingsStore::Close();
  Player::ClearCache();
}

TEST(ShopRules, AvailablePiecesFollowStageUnlockAndSizeAndLeaveCratesOutAtTheFirstWave) {
  engine::SettingsStore::Open("");
  Player::ClearCache();
  auto types = [](int wave) {
    std::vector<PieceType> out;
    for (const PieceData* p : ShopPanel::GetAvailablePiecesForWave(wave)) out.push_back(p->Type);
    return out;
  };
  Player::SetStage(9);
  using T = PieceType;
  EXPECT_EQ(types(0), (std::vector<T>{T::Swordman, T::Bomber, T::Sawblade}));
  EXPECT_EQ(types(1), (std::vector<T>{T::Swordman, T::Rifleman, T::Bomber, T::Cannon, T::Harpoon,
                                      T::Sawblade, T::Ammo1x1, T::Food2x1}));
  Player::SetStage(0);
  EXPECT_EQ(types(3), (std::vector<T>{T::Swordman, T::Bomber}));
  engine::SettingsStore::Close();
  Player::ClearCache();
}

TEST_F(ShopTest, ARarerOfferGlowsInItsColourAroundItsPicture) {
  // The glow is drawn at rarity x 0.15 of its picture's alpha: to be seen at all it must stand
  // out past the offer's picture, where the picture does not cover it.
  Build(3);
  auto alphaAt = [](const engine::UIImage* glow, float fromCentre) {  // 0 centre, 1 edge
    const engine::Sprite& s = *glow->sprite;
    const engine::Image& img = s.texture->GetImage();
    const int x =
        s.rect.x + std::clamp(int((0.5f + 0.5f * fromCentre) * float(s.rect.w)), 0, s.rect.w - 1);
    return float(img.At(x, s.rect.y + s.rect.h / 2)[3]) / 255.0f;
  };
  auto sizeOf = [](const engine::Component* c) {  // as drawn: the rectangle times its scale
    const engine::Object* o = c->GetObject();
    const engine::Vec2 size = o->GetComponent<engine::RectTransform>()->Size();
    return engine::Vec2{size.x * o->localScale.x, size.y * o->localScale.y};
  };
  struct Case {
    PieceType type;
    PieceRarity rarity;
  };
  for (Case c : {Case{PieceType::Swordman, PieceRarity::Uncommon},
                 Case{PieceType::Cannon, PieceRarity::Rare},
                 Case{PieceType::Harpoon, PieceRarity::Legendary}}) {
    SCOPED_TRACE(std::string(ToString(c.type)));
    SetOffer(0, c.type, c.rarity);
    ShopItem* item = shop.items[0];
    ASSERT_TRUE(item->_rarityGlow1->GetObject()->ActiveSelf());
    const float picture = std::max(sizeOf(item->_pieceImage).x, sizeOf(item->_pieceImage).y);
    const float glow = sizeOf(item->_rarityGlow1).x;
    ASSERT_GT(glow, picture) << "the glow reaches past the picture";
    // Just outside the picture the tint is still a good part of the rarity's alpha.
    const float rim = std::min(1.0f, (picture * 0.5f + 8) / (glow * 0.5f));
    EXPECT_GE(alphaAt(item->_rarityGlow1, rim), 0.6f) << "at " << rim << " of the glow";
  }
}
