// The menu between two battles, played through the script language and read from the dump:
// the level path, the collection's permanent levels, the upgrade tree, the reward chest and the
// menu tutorial, and what each purchase changes in the next battle.
#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "Game/CombatShip.h"
#include "Game/PieceData.h"
#include "Game/ShipManager.h"
#include "Game/Troop.h"
#include "Managers/CollectionManager.h"
#include "Managers/MenuManager.h"
#include "Managers/TroopManager.h"
#include "Managers/TutorialManager.h"
#include "PlaythroughRun.h"
#include "UI/BottomTabButton.h"
#include "UI/CollectionCard.h"
#include "UI/LevelPathManager.h"
#include "UI/LevelPoint.h"
#include "UI/MenuProp.h"
#include "UI/ReduceMotion.h"
#include "UI/SafeArea.h"
#include "UI/ScrollHint.h"
#include "Util/MouseHandler.h"
#include "engine/render/Screen.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiBuilder.h"

using playthrough::json;

namespace {

// Fixture for the menu tests. Each test sets the stored profile before the game loads, drives the
// game with script lines through Play and compares what Dump reports. The helpers below hold the
// parts that several tests share, and the ones returning pointers look into the running managers
// without owning anything.
class Menu : public playthrough::PlaythroughRun {
 protected:
  // A returning player in the menu at `stage` with `gems`; `more` sets further keys.
  void OpenMenu(int stage, int gems, std::function<void()> more = nullptr) {
    // The callback is kept in a member and outlives this call, so it copies both arguments. Gems
    // are stored before `more` runs, so a test can still override them or set any other key.
    beforeLoading = [gems, more] {
      Player::SetGems(gems);
      if (more) more();
    };
    // The callback has to be in place before Start, because the profile it writes must be there
    // when the scene loads.
    Start(Profile::Menu, stage);
    // An ASSERT in a helper returns from the helper alone; the calling test goes on and fails at
    // its own checks.
    ASSERT_EQ(Dump()["scene"], "Menu");
  }

  // Takes a new dump on each call. A value held in a variable is a snapshot and does not follow
  // later clicks, which is why the tests read it again after each Play.
  json MenuDump() { return Dump()["menu"]; }

  // Searches the dumped cards in order and returns the first of that kind. A missing card is
  // recorded with its name, but ADD_FAILURE does not stop the test, so the null result still
  // reaches the caller's comparison.
  static json Card(const json& menu, const std::string& kind) {
    for (const json& c : menu["cards"])
      if (c["kind"] == kind) return c;
    ADD_FAILURE() << "no card " << kind;
    return nullptr;
  }
  // Looks a node up by the number it shows. Unlike Card it records no failure for a missing
  // number, so a caller notices one just by the null it then compares.
  static json Node(const json& menu, int number) {
    for (const json& n : menu["nodes"])
      if (n["number"] == number) return n;
    return nullptr;
  }

  // From the menu into the battle, the free ship on the board with a Swordman on its deck, and
  // the wave launched: the fleet as the profile makes it.
  void LaunchFirstWave() {
    Play("click FightButton\nwait 2");
    json d = Dump();
    ASSERT_EQ(d["scene"], "Game");
    // The ship goes down first, since the Swordman dropped at cell (2, 4) below needs its deck
    // under it.
    Play(DragLine(Strip(d, "basic_ship_1"), Cell(d, 2, 3)));
    ASSERT_TRUE(Buy("Swordman", 0));
    // The first dump predates the purchase and knows no Swordman in the strip, so the drag needs
    // positions from a new one.
    d = Dump();
    Play(DragLine(Strip(d, "Swordman"), Cell(d, 2, 4)));
    // The wait is a poll of at most 60 * 0.05 = 3 seconds that ends with the first troop, so a
    // test sees the fleet as soon as it has boarded. Running out of time is no failure here: the
    // check below concerns the ship, and a test that needs the troop asserts it itself.
    Play("click BattleButton");
    // The wave's units board their ships as these arrive.
    for (int i = 0; i < 60 && !FirstTroop(); ++i) Play("wait 0.05");
    ASSERT_NE(FirstShip(), nullptr);
  }
  // Null while there is no ship manager or its list is empty, so it can be called in any scene.
  static const CombatShip* FirstShip() {
    return ShipManager::s_Instance && !ShipManager::s_Instance->Ships.empty()
               ? ShipManager::s_Instance->Ships.front()
               : nullptr;
  }
  // Null without a troop manager or troops, which is what lets LaunchFirstWave use it as its loop
  // condition.
  static const Troop* FirstTroop() {
    return TroopManager::s_Instance && !TroopManager::s_Instance->Troops.empty()
               ? TroopManager::s_Instance->Troops.front()
               : nullptr;
  }
};

// The window runs from two stages below the current one to six above, cut off at 1. Stored stage 9
// makes 10 current and shows 8 to 16, nine nodes; stage 0 makes 1 current and leaves 1 to 7, seven
// nodes.
TEST_F(Menu, ThePathShowsAWindowOfStagesAroundTheCurrentOneWithBossStages) {
  struct Case {
    int stage;
    int lowest, highest, current;
    const char* stageText;
  };
  // In the INT_MAX case the label and the path part ways: the text counts one past INT_MAX without
  // wrapping to a negative number, while the path stops at INT_MAX - 1 and puts its current node
  // at INT_MAX - 7, leaving room for six more.
  for (const Case c : {Case{0, 1, 7, 1, "Stage 1"}, Case{9, 8, 16, 10, "Stage 10"},
                       // A stored stage at the very top still gives a finite window.
                       Case{INT_MAX, INT_MAX - 9, INT_MAX - 1, INT_MAX - 7, "Stage 2147483648"}}) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage);
    OpenMenu(c.stage, 0);
    const json m = MenuDump();
    EXPECT_EQ(m["page"], "Game");
    EXPECT_EQ(m["stageText"], c.stageText);
    ASSERT_EQ(m["nodes"].size(), size_t(c.highest - c.lowest + 1));
    EXPECT_EQ(m["nodes"].front()["number"], c.lowest);
    EXPECT_EQ(m["nodes"].back()["number"], c.highest);
    // Two connector dots lie between each pair of neighbours: 7 nodes have 6 gaps and 12 dots, 9
    // nodes have 8 gaps and 16 dots.
    EXPECT_EQ(m["connectors"], 2 * (c.highest - c.lowest));
    for (const json& n : m["nodes"]) {
      const int number = n["number"];
      // Each fifth number is a boss, and three pictures take turns: 5 gives (4 / 5) % 3 = 0, 10
      // gives 1, 15 gives 2, and 20 starts again at 0.
      const bool boss = number % 5 == 0;
      EXPECT_EQ(n["boss"], boss) << number;
      EXPECT_EQ(n["state"], number < c.current    ? "Completed"
                            : number == c.current ? "Current"
                                                  : "Locked");
      EXPECT_EQ(n["arrow"], number == c.current);
      if (boss) {
        EXPECT_EQ(n["sprite"], fmt::format("level_boss_{:02}", ((number - 1) / 5) % 3));
      }
    }
    const json current = Node(m, c.current);
    // The current node is the origin of the path's heights. Sideways the path follows a sine of
    // the stage number, so node 1 stands at sin(0.6) * 120, about 67.8.
    EXPECT_EQ(current["y"], 0);
    EXPECT_NEAR(current["x"].get<float>(), std::sin(0.6f * c.current) * 120, 0.1f);
    // Stage 9 makes node 10 current, a boss, and so the arrow takes its boss picture; node 1 in
    // the stage 0 case has the ordinary one.
    if (c.stage == 9) {
      EXPECT_EQ(current["arrowSprite"], "arrow_boss");
    }
    if (c.stage == 0) {
      // A plain step is 180 high, so node 4 stands at 3 * 180 = 540. The steps 4 to 5 and 5 to 6
      // are 360 each, giving 900 and 1260, and the step to 7 is plain again, giving 1440.
      EXPECT_EQ(current["arrowSprite"], "arrow_stage");
      // Steps into and out of the boss stage 5 are doubled.
      EXPECT_EQ(Node(m, 4)["y"], 540);
      EXPECT_EQ(Node(m, 5)["y"], 900);
      EXPECT_EQ(Node(m, 6)["y"], 1260);
      EXPECT_EQ(Node(m, 7)["y"], 1440);
    }
    // Closes this case's game before the next one starts. The test framework calls TearDown once
    // more at the end of the test, so it must bear a second call.
    TearDown();
  }
}

// Both tabs are also clicked while their own page is shown, which must neither leave the page nor
// upset the next switch. Stored stage 2 makes 3 current, so the path runs from 1 to 9, and the
// nine nodes must still be nine after the page was left and reopened.
TEST_F(Menu, TabsSwitchPagesAndTheShownTabDoesNothing) {
  OpenMenu(2, 0);
  Play("click GameTab\nwait 0.2");
  EXPECT_EQ(MenuDump()["page"], "Game");
  EXPECT_TRUE(Shown(Dump(), "FightButton"));
  Play("click UpgradeTab\nwait 0.2");
  json d = Dump();
  EXPECT_EQ(d["menu"]["page"], "Upgrade");
  EXPECT_FALSE(Shown(d, "FightButton"));
  EXPECT_TRUE(Shown(d, "UpgradeTreeButton"));
  Play("click UpgradeTab\nclick GameTab\nwait 0.2");
  EXPECT_EQ(MenuDump()["page"], "Game");
  // Reopening the page keeps the path as it was.
  EXPECT_EQ(MenuDump()["nodes"].size(), 9u);
}

// Follows one balance through the purchases: 11 gems are one short of the first price of 12; 15
// more make 26; the levels at 12 and 14 bring it to 0, and the third price of 16 is out of reach.
// The stored level counts from 0, while the card shows it plus one.
TEST_F(Menu, CollectionLevelsCostGemsAtOnceAndRaiseTheShipInTheNextBattle) {
  OpenMenu(0, 11);
  json m = MenuDump();
  EXPECT_FALSE(m["arrows"]) << "11 gems buy nothing";
  EXPECT_EQ(Card(m, "basic_ship_1")["cost"], 12);
  EXPECT_EQ(Card(m, "basic_ship_1")["locked"], false);
  const PieceData* sniper = PieceData::Find(PieceType::sniper_ship);
  EXPECT_EQ(Card(m, "sniper_ship")["locked"], true);
  // StageUnlock counts stages from 0 as the profile does, so the text adds one to match the
  // numbers on the path.
  EXPECT_EQ(Card(m, "sniper_ship")["lockedText"],
            fmt::format("Unlocked at stage {}", sniper->StageUnlock + 1));
  EXPECT_EQ(Card(m, "Ammo1x1")["cost"], 0) << "ammunition has no levels";

  Play("click UpgradeTab\nclick Card_basic_ship_1\nwait 0.3");
  m = MenuDump();
  EXPECT_EQ(m["info"]["price"], 12);
  // Red marks a price above the balance. The card shows ten times the battle's values: health 6
  // appears as 60, and the gain of 6 / 12 = 0.5 per level as 5.
  EXPECT_TRUE(m["info"]["red"]);
  EXPECT_EQ(m["info"]["health"], "60 <color=green>+ 5");
  Play("click UpgradeButton\nwait 0.6");
  EXPECT_EQ(Dump()["profile"]["Player_Gems"], 11) << "an unaffordable level is not bought";
  EXPECT_EQ(Dump()["profile"]["Player_basic_ship_1Level"], 0);

  // Two quick purchases: the second sees the balance the first left, at once.
  MenuManager::s_Instance->AddGems(15);
  Play("click InfoCloseButton\nwait 0.6\nclick Card_basic_ship_1\nwait 0.1");
  EXPECT_TRUE(MenuDump()["arrows"]);
  EXPECT_FALSE(MenuDump()["info"]["red"]);
  // No wait follows the click, so this dump catches the moment when the purchase is stored and the
  // gem label is still counting towards 14.
  Play("click UpgradeButton");
  json d = Dump();
  EXPECT_EQ(d["profile"]["Player_Gems"], 14) << "stored before the label has counted";
  EXPECT_NE(d["menu"]["gemLabel"], "14");
  EXPECT_EQ(d["menu"]["info"]["level"], "Lvl\n2");
  EXPECT_EQ(d["menu"]["info"]["price"], 14);
  // The first of these clicks pays 14 of the 14 gems left. The second meets a price of 16 with
  // nothing in hand and must change nothing: the level stays at 2 and the balance at 0, not below
  // it.
  Play("click UpgradeButton\nclick UpgradeButton\nwait 0.6");
  d = Dump();
  EXPECT_EQ(d["profile"]["Player_Gems"], 0);
  EXPECT_EQ(d["profile"]["Player_basic_ship_1Level"], 2);
  EXPECT_EQ(d["menu"]["gemLabel"], "0");
  EXPECT_EQ(d["menu"]["info"]["price"], 16);
  EXPECT_TRUE(d["menu"]["info"]["red"]);
  EXPECT_EQ(Card(d["menu"], "basic_ship_1")["levelText"], "Lvl\n3");
  EXPECT_FALSE(d["menu"]["arrows"]);

  Play("click InfoCloseButton\nclick GameTab\nwait 0.3");
  LaunchFirstWave();
  // Two levels give 6 + 2 * 0.5 = 7. The current health has to match that as well, so the ship
  // enters the battle full and not with the unraised 6.
  const CombatShip* ship = FirstShip();
  ASSERT_NE(ship, nullptr);
  // Health 6 at level 0, plus 6 / 12 per collection level.
  EXPECT_FLOAT_EQ(ship->GetHealth(), 6 + 2 * (6 / 12.0f));
  EXPECT_FLOAT_EQ(ship->Health, ship->GetHealth());
}

// Sets up a menu where just a locked card could light the upgrade arrow. The 12 gems would pay a
// first level such as the first ship's, while the pieces open from the start are put at level 9
// and cost more than that.
TEST_F(Menu, LockedCardsPromiseNoUpgrade) {
  // Enough gems for any first level, but every upgradable card but the locked ones is bought
  // up beyond what the gems pay: only locked cards would be affordable.
  OpenMenu(0, 12, [] {
    for (const PieceData& d : PieceData::PieceList())
      if (d.StageUnlock <= 0) Player::SetPieceLevel(d.Type, 9);
  });
  const json m = MenuDump();
  // Checks the menu's own arrow flag as well as the arrow on each locked card, since either could
  // promise an upgrade that cannot be had.
  EXPECT_FALSE(m["arrows"]);
  for (const json& c : m["cards"])
    if (c["locked"] == true) {
      EXPECT_FALSE(c["arrow"]) << c["kind"];
    }
}

// Buying slot 0 takes 20 of the 25 gems, and the remaining 5 then show how an open but
// unaffordable slot behaves. The second half launches a battle to see that the stored increment
// reaches the troops and touches nothing else.
TEST_F(Menu, TreeSlotsCostGemsStoreTheirEffectAndStrengthenTheNextBattle) {
  OpenMenu(0, 25);
  Play("click UpgradeTab\nclick UpgradeTreeButton\nwait 0.3");
  json t = Dump()["tree"];
  ASSERT_TRUE(t["open"]);
  EXPECT_EQ(t["label"], "Level 1");
  // The first four slots are open from the start. Slots 4 to 6 stay locked until the slots they
  // depend on are bought, so their higher prices can be read but not paid yet.
  const int costs[7] = {20, 20, 20, 20, 30, 30, 50};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(t["slots"][i]["cost"], costs[i]);
    EXPECT_EQ(t["slots"][i]["state"], i < 4 ? "Available" : "Locked");
  }
  Play("click TreeSlot0\nwait 0.3");
  json d = Dump();
  EXPECT_EQ(d["profile"]["Player_Gems"], 5);
  // One purchase writes two keys: the increment that the battle reads and the slot's counter from
  // which the tree works out its states. If one of them were missing, tree and battle would
  // disagree.
  EXPECT_EQ(d["profile"]["Player_AttackIncrement"], 1);
  EXPECT_EQ(d["profile"]["Player_Upgrades"], json({1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(d["tree"]["slots"][0]["state"], "Unlocked");
  EXPECT_EQ(d["tree"]["slots"][1]["state"], "Available");
  EXPECT_TRUE(d["tree"]["slots"][1]["red"]) << "20 is more than the 5 left";
  EXPECT_EQ(d["tree"]["slots"][4]["state"], "Locked") << "slot 4 needs slot 1 too";
  // Slot 1 is available but costs 20 with 5 gems left, so being available is not enough for a
  // purchase; the balance is checked too.
  Play("click TreeSlot1\nwait 0.3");
  EXPECT_EQ(Dump()["profile"]["Player_Gems"], 5) << "an unaffordable slot changes nothing";
  EXPECT_EQ(Dump()["tree"]["slots"][1]["state"], "Available");

  Play("click TreeCloseButton\nclick GameTab\nwait 0.3");
  LaunchFirstWave();
  const Troop* swordman = FirstTroop();
  ASSERT_NE(swordman, nullptr);
  // One attack step adds a tenth to the Swordman's base attack: 1.5 * 1.1 = 1.65.
  EXPECT_FLOAT_EQ(swordman->Attack, 1.5f * (1 + 0.1f * 1)) << "+10 % attack";
  EXPECT_FLOAT_EQ(FirstShip()->GetHealth(), 6) << "health is not raised by an attack slot";
}

// Buys the last missing slot of a tree level in three places of the tree. The price of the new
// level, the reset of the slots' states and the content of the chest all hang on that one click.
TEST_F(Menu, FinishingATreeLevelOpensTheNextAndItsRewardsShowOnlyRealPieces) {
  struct Case {
    const char* counters;  // Player_Upgrades before buying slot 6
    int level;
    std::vector<std::string> shown;  // the chest's pieces; none: the chest stays shut
    int nextCosts[7];
  };
  // Six counters are one ahead of the last, so slot 6 alone is missing and its counter equals the
  // level. Prices grow evenly with the level: 10 * (level + 2) for the first four slots, 15 *
  // (level + 2) for the next two and 25 * (level + 2) for the last. Level 1 thus costs 30, 45 and
  // 75, and level 6 costs 80, 120 and 200.
  const Case cases[] = {
      {"1,1,1,1,1,1,0", 0, {"basic_ship_2", "Rifleman"}, {30, 30, 30, 30, 45, 45, 75}},
      {"3,3,3,3,3,3,2", 2, {"defense_ship"}, {50, 50, 50, 50, 75, 75, 125}},  // and Sail
      {"6,6,6,6,6,6,5", 5, {}, {80, 80, 80, 80, 120, 120, 200}},              // an empty list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counters);
    // Writes the counters as the comma-separated text under the profile's own key. The case is
    // captured by reference, so the callback has to run within this round of the loop, as it does
    // when OpenMenu starts the game. The 500 gems cover the dearest last slot here, 25 * (5 + 2) =
    // 175.
    OpenMenu(0, 500,
             [&] { engine::SettingsStore::Get().SetString(Player::k_upgradesKey, c.counters); });
    Play("click UpgradeTab\nclick UpgradeTreeButton\nwait 0.3");
    json t = Dump()["tree"];
    EXPECT_EQ(t["level"], c.level);
    EXPECT_EQ(t["slots"][6]["state"], "Available");
    EXPECT_EQ(t["slots"][6]["rewards"], json(c.shown)) << "the slot shows no kind without a record";
    // The long wait covers the purchase and the chest's opening, so the pieces it shows can be
    // read in the same dump.
    Play("click TreeSlot6\nwait 5");
    json d = Dump();
    EXPECT_EQ(d["tree"]["level"], c.level + 1);
    EXPECT_EQ(d["tree"]["label"], fmt::format("Level {}", c.level + 2));
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(d["tree"]["slots"][i]["cost"], c.nextCosts[i]);
      // The finished level's counters are now equal, so the first four slots are open again and
      // the last three locked, just as on a new tree.
      EXPECT_EQ(d["tree"]["slots"][i]["state"], i < 4 ? "Available" : "Locked");
    }
    EXPECT_EQ(d["reward"]["open"], !c.shown.empty()) << "no chest glows with nothing in it";
    EXPECT_EQ(d["reward"]["shown"], json(c.shown));
    TearDown();
  }
}

// A slot's state and its button are separate: all four first slots are Available and 100 gems
// would pay for each, yet slot 0 alone takes a click while the tutorial runs.
TEST_F(Menu, DuringTheMenuTutorialOnlyTheFirstTreeSlotCanBeBought) {
  // A player past the battle tutorial but not the menu's, still on the first stage.
  beforeLoading = [] {
    Player::SetNewUser(false);
    Player::SetGems(100);
  };
  Start(Profile::New);
  Play("click UpgradeTab\nclick UpgradeTreeButton\nwait 0.3");
  const json t = Dump()["tree"];
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(t["slots"][i]["state"], "Available");
    EXPECT_EQ(t["slots"][i]["interactable"], i == 0);
  }
}

// Walks through the tutorial and leaves it at two points: before the purchase, where starting over
// costs nothing, and after it, where the first steps could no longer be done with 0 gems.
TEST_F(Menu, TheMenuTutorialLeadsToTheFirstUpgradeAndSurvivesARestart) {
  // The first win paid 12 gems: just the first level of the first ship.
  beforeLoading = [] {
    Player::SetNewUser(false);
    Player::SetStage(1);
    // Stage 1's new pieces count as shown already, so no reward chest comes up before the
    // tutorial.
    Player::SetStageRewardCollected(1);
    Player::SetGems(12);
  };
  Start(Profile::New);
  json d = Dump();
  EXPECT_EQ(d["menu"]["tutorialStep"], "FocusUpgrade");
  // While the tutorial points at the Upgrade tab, the other ways on are hidden or disabled, so the
  // player cannot leave the path it leads along.
  EXPECT_FALSE(Shown(d, "FightButton"));
  EXPECT_FALSE(Shown(d, "UpgradeTreeButton"));
  EXPECT_FALSE(Shown(d, "SettingsButton"));
  for (const json& b : d["buttons"])
    if (b["name"] == "GameTab") {
      EXPECT_FALSE(b["interactable"]);
    }

  // Left before buying: the tutorial starts again from its first step.
  Play("click UpgradeTab\nwait 0.3");
  EXPECT_EQ(MenuDump()["tutorialStep"], "FocusUpgradeCard");
  // The step itself is not kept across a start: having reached FocusUpgradeCard, the tutorial
  // begins again at FocusUpgrade, and the menu is back on its Game page where that step makes
  // sense.
  Restart();
  EXPECT_EQ(MenuDump()["tutorialStep"], "FocusUpgrade");
  EXPECT_EQ(MenuDump()["page"], "Game");

  Play("click UpgradeTab\nwait 0.3\nclick Card_basic_ship_1\nwait 0.3");
  d = Dump();
  EXPECT_EQ(d["menu"]["tutorialStep"], "FocusUpgradeButton");
  for (const json& b : d["buttons"])
    if (b["name"] == "InfoCloseButton") {
      // The card cannot be closed before the purchase, or the step would point at a button no
      // longer on the screen.
      EXPECT_FALSE(b["interactable"]);
    }
  Play("click UpgradeButton\nwait 0.7");
  d = Dump();
  EXPECT_EQ(d["menu"]["tutorialStep"], "FocusCloseUpgrade");
  // The circle marks the close button, and the overlay that draws it is shown.
  EXPECT_FLOAT_EQ(d["tutorial"]["overlayAlpha"].get<float>(), 1);
  // The circle's place is compared with the button's own position from the same dump, so the check
  // holds wherever the layout puts the button.
  EXPECT_FLOAT_EQ(d["tutorial"]["circle"]["scale"].get<float>(), 50);
  EXPECT_NEAR(d["tutorial"]["circle"]["world"][0].get<float>(), ButtonAt(d, "InfoCloseButton").x,
              0.05f);
  EXPECT_NEAR(d["tutorial"]["circle"]["world"][1].get<float>(), ButtonAt(d, "InfoCloseButton").y,
              0.05f);
  EXPECT_EQ(d["profile"]["Player_Gems"], 0);
  EXPECT_EQ(d["profile"]["Player_basic_ship_1Level"], 1);

  // Left right after the purchase: back at the fight button, never stuck on steps that need
  // the gems already spent.
  Restart();
  d = Dump();
  EXPECT_EQ(d["menu"]["tutorialStep"], "FocusPlay");
  EXPECT_EQ(d["profile"]["NEWUSERMENU"], false) << "the tutorial is done";
  EXPECT_TRUE(Shown(d, "FightButton"));
  EXPECT_TRUE(Shown(d, "SettingsButton"));
  EXPECT_EQ(d["tutorial"]["hand"]["mode"], "tap");
  Play("click FightButton\nwait 2");
  EXPECT_EQ(Dump()["scene"], "Game");
  EXPECT_FALSE(Player::NewUserMenu());
}

// Chest and tutorial both want the screen on this visit. The tutorial must have no step, no text
// and no overlay until the chest is closed, even after the chest has finished opening and just
// waits for its button.
TEST_F(Menu, OnTheFirstVisitTheChestOpensFirstAndTheTutorialOnlyOnceItIsClosed) {
  beforeLoading = [] {
    Player::SetNewUser(false);
    Player::SetStage(1);  // a piece kind unlocks at stage 1 and has not been shown yet
    Player::SetStageRewardCollected(0);
    Player::SetGems(12);
  };
  Start(Profile::New);
  json d = Dump();
  ASSERT_TRUE(d["reward"]["open"]);
  EXPECT_TRUE(d["menu"]["tutorialStep"].is_null());
  EXPECT_FALSE(d["tutorial"]["textOpen"]);
  EXPECT_FLOAT_EQ(d["tutorial"]["overlayAlpha"].get<float>(), 0);
  Play("wait 4");  // the chest has opened and offers its close button
  d = Dump();
  ASSERT_TRUE(d["reward"]["closeShown"]);
  EXPECT_TRUE(d["menu"]["tutorialStep"].is_null()) << "still waiting for the chest";
  // Closing the chest is what starts the tutorial, at its first step and with its text open.
  Play("click RewardCloseButton\nwait 0.5");
  d = Dump();
  EXPECT_FALSE(d["reward"]["open"]);
  EXPECT_EQ(d["menu"]["tutorialStep"], "FocusUpgrade");
  EXPECT_TRUE(d["tutorial"]["textOpen"]);
  // And the tutorial goes on from there as usual.
  Play("click UpgradeTab\nwait 0.3\nclick Card_basic_ship_1\nwait 0.3");
  EXPECT_EQ(MenuDump()["tutorialStep"], "FocusUpgradeButton");
}

// The hint has to follow the scroll position at both ends: at the top there is more below and
// nothing above, at the end the reverse, and the arrow is active just while more lies below.
TEST_F(Menu, TheCollectionShowsThatMoreCardsLieBelowUntilTheListIsScrolledToItsEnd) {
  OpenMenu(12, 0);
  Play("click UpgradeTab\nwait 0.3");
  std::vector<ScrollHint*> hints;
  world->FindComponents(hints, true);
  ASSERT_EQ(hints.size(), 1u);
  const ScrollHint* hint = hints.front();
  EXPECT_TRUE(hint->MoreBelow());
  EXPECT_FALSE(hint->MoreAbove());
  EXPECT_TRUE(hint->Arrow->GetObject()->ActiveSelf());
  // Script positions count from the top of the screen, so 700 to 150 moves the finger up by 550
  // pixels and the list on towards its end. Each drag is followed by a wait in which the list can
  // settle.
  for (int i = 0; i < 4; ++i) Play("drag 270 700 270 150 0.4 screen\nwait 0.8");
  EXPECT_FALSE(hint->MoreBelow()) << "the list's end is in view";
  EXPECT_TRUE(hint->MoreAbove());
  EXPECT_FALSE(hint->Arrow->GetObject()->ActiveSelf());
  // The food card, the last, is in view and can be opened.
  Play("click Card_Food2x1\nwait 0.3");
  EXPECT_EQ(MenuDump()["info"]["kind"], "Food2x1");
}

// A tap on a locked card opens nothing, but it is answered: the card shakes sideways and comes
// back to its place (it holds still with reduce motion on), and its unlock hint flashes and takes
// its colour again; a second tap while that runs starts it anew and still ends at rest. A drag
// that starts on a locked card scrolls.
TEST_F(Menu, ALockedCardShakesAndFlashesItsHintWhenTappedAndStillScrolls) {
  OpenMenu(3, 50);
  Play("click UpgradeTab\nwait 0.5");
  // Takes the first card that is locked and on the shown page, instead of naming a kind, so the
  // test does not depend on which pieces stage 3 leaves locked.
  CollectionCard* card = nullptr;
  for (CollectionCard* c : MenuManager::s_Instance->Collection->_allCards)
    if (c->GetObject()->ActiveInHierarchy() && c->IsLocked()) {
      card = c;
      break;
    }
  ASSERT_NE(card, nullptr);
  engine::Object* o = card->GetObject();
  engine::Rect r{};
  ASSERT_TRUE(o->GetComponent<engine::RectTransform>()->ScreenRect(r));
  const engine::Vec2 at = r.Center();
  // ScreenRect measures from the bottom of the screen and the script from the top, so y is turned
  // over: on a screen 960 high, 300 from the bottom is 660 from the top.
  const std::string tap =
      fmt::format("tap {} {} screen", at.x, static_cast<float>(engine::Screen::height) - at.y);
  // Place and colour are taken before the first tap; each case below must end exactly on them. A
  // second tap that took the displaced card as its resting place would leave it shifted.
  const engine::Vec3 rest = o->localPosition;
  const engine::Color hint = card->LockedText->color;

  struct Case {
    int taps;
    bool stillMotion;  // the settings' reduce-motion switch
  };
  for (const Case c : {Case{1, false}, Case{2, false}, Case{1, true}}) {
    SCOPED_TRACE(testing::Message() << c.taps << " taps, reduce motion " << c.stillMotion);
    ReduceMotion::Set(c.stillMotion);
    float farthest = 0;
    bool flashed = false;
    Play(tap);
    // Thirty waits of 0.02 follow the animation for 0.6 seconds, and the second tap falls in after
    // five of them, while the first shake is still running. The greatest distance and the flash
    // are gathered on the way, because at the end both are gone again.
    for (int frame = 0; frame < 30; ++frame) {
      if (c.taps == 2 && frame == 5) Play(tap);
      Play("wait 0.02");
      farthest = std::max(farthest, std::abs(o->localPosition.x - rest.x));
      EXPECT_FLOAT_EQ(o->localPosition.y, rest.y);
      flashed = flashed || !(card->LockedText->color == hint);
    }
    // Reduce motion takes away the movement and not the answer: the card must not move at all,
    // while the hint has to flash in all three cases.
    if (c.stillMotion)
      EXPECT_EQ(farthest, 0) << "the card holds still";
    else
      EXPECT_GT(farthest, 5) << "the card shook";
    EXPECT_TRUE(flashed) << "the hint flashed";
    EXPECT_FALSE(card->Refusing());
    EXPECT_EQ(o->localPosition, rest);
    EXPECT_EQ(card->LockedText->color, hint);
    EXPECT_TRUE(MenuDump()["info"].is_null()) << "a locked card opens nothing";
  }
  // The last case left the switch on, and the drag below should run with ordinary motion.
  ReduceMotion::Set(false);

  // The same spot is now dragged 200 pixels up instead of tapped. Scrolling down lowers the
  // normalized position, so a smaller value shows that the locked card let the drag through to the
  // list.
  const float before = MenuManager::s_Instance->Collection->ScrollRect->NormalizedPosition().y;
  Play(fmt::format("drag {0} {1} {0} {2} 0.3 screen\nwait 0.05", at.x,
                   static_cast<float>(engine::Screen::height) - at.y,
                   static_cast<float>(engine::Screen::height) - at.y - 200));
  EXPECT_LT(MenuManager::s_Instance->Collection->ScrollRect->NormalizedPosition().y, before);
  EXPECT_FALSE(card->Refusing()) << "a drag is no tap";
}

// The tutorial's text box stands clear of the titles and of the buttons its steps point at, on
// a 9:16 phone, a 19.5:9 phone and a 4:3 tablet.
TEST_F(Menu, TheTutorialsTextKeepsClearOfTitlesAndButtonsOnEveryScreenShape) {
  // Gives an empty rectangle for a null object or one without a RectTransform, which would hardly
  // overlap anything. That is why the box's height and the title's presence are asserted before
  // they are compared.
  auto rectOf = [](engine::Object* o) {
    engine::Rect r{};
    if (auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr) rt->ScreenRect(r);
    return r;
  };
  // Strict comparisons, so rectangles that merely touch do not overlap: one from 0 to 10 and one
  // from 10 to 20 pass.
  auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
  };
  struct Shape {
    int width, height;
  };
  // The 540 by 1200 screen adds a 20:9 phone to the three shapes named above.
  for (const Shape shape : {Shape{540, 960}, Shape{540, 1170}, Shape{540, 1200}, Shape{720, 960}}) {
    SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
    // The screen's size is given to Start, so each shape needs a new game. The fixture was already
    // set up for the first round, so it is taken down before each SetUp.
    TearDown();
    SetUp();
    beforeLoading = [] {
      Player::SetNewUser(false);
      Player::SetStage(1);
      Player::SetStageRewardCollected(1);
      Player::SetGems(12);
    };
    Start(Profile::New, 0, 1, shape.width, shape.height);
    Play("wait 0.5");
    MenuManager* m = MenuManager::s_Instance;
    TutorialManager* t = TutorialManager::s_Instance;
    ASSERT_TRUE(m && t && m->TutorialRunning());
    // Measured anew at each use, because the box can move with the tutorial's step.
    auto box = [&] { return rectOf(t->textLayout->GetObject()); };
    ASSERT_GT(box().height, 0);
    for (engine::Object* o :
         std::vector<engine::Object*>{m->WorldText->GetObject(), m->StageText->GetObject(),
                                      m->_gameTab->GetObject(), m->_upgradeTab->GetObject()})
      EXPECT_FALSE(overlap(box(), rectOf(o))) << o->Name();

    Play("click UpgradeTab\nwait 0.5");
    CollectionManager* c = m->Collection;
    // The title has no member to reach it by, so it is looked up by name among the page's
    // children.
    engine::Object* title = nullptr;
    for (engine::Object* o : m->_upgradeRectTransform->GetObject()->Children())
      if (o->Name() == "Title") title = o;
    ASSERT_NE(title, nullptr);
    for (engine::Object* o : std::vector<engine::Object*>{title, c->FirstShipCard()->GetObject(),
                                                          m->_upgradeTab->GetObject()})
      EXPECT_FALSE(overlap(box(), rectOf(o))) << o->Name();

    // The scroll arrow, wherever it bobs, stands on no card's text seen in the list and on
    // neither tab.
    std::vector<ScrollHint*> hints;
    world->FindComponents(hints, true);
    ASSERT_EQ(hints.size(), 1u);
    engine::Object* arrow = hints.front()->Arrow->GetObject();
    ASSERT_TRUE(arrow->ActiveInHierarchy()) << "more cards lie below";
    const engine::Rect view = rectOf(c->ScrollRect->GetObject());
    // Clips a text to the list's upper and lower edge, since one scrolled out of view cannot be
    // covered. With a view from 100 to 600, a text from 580 to 620 keeps 20 of its height, and one
    // from 620 on ends with 0 and is passed over below.
    auto seen = [&](engine::Object* o) {  // the part of `o` inside the list's view
      engine::Rect r = rectOf(o);
      const float top = std::max(r.y, view.y),
                  bottom = std::min(r.y + r.height, view.y + view.height);
      r.y = top;
      r.height = std::max(0.0f, bottom - top);
      return r;
    };
    // The arrow moves, so one look could miss a collision: 16 looks at 0.1 seconds apart follow it
    // for 1.6 seconds.
    for (int frame = 0; frame < 16; ++frame) {
      Play("wait 0.1");
      const engine::Rect a = rectOf(arrow);
      for (CollectionCard* card : c->_allCards)
        for (engine::UIText* text : {card->NameText, card->LockedText}) {
          // A card may lack one of these texts or have it hidden, as an unlocked card needs no
          // unlock hint.
          if (!text || !text->GetObject()->ActiveInHierarchy()) continue;
          const engine::Rect shown = seen(text->GetObject());
          EXPECT_FALSE(shown.height > 0 && overlap(a, shown))
              << ToString(card->Type) << " " << text->GetObject()->Name();
        }
      for (engine::Object* tab : {m->_gameTab->GetObject(), m->_upgradeTab->GetObject()})
        EXPECT_FALSE(overlap(a, rectOf(tab))) << tab->Name();
    }

    Play("click Card_basic_ship_1\nwait 0.5");
    for (engine::Object* o :
         std::vector<engine::Object*>{c->CloseButton->GetObject(), c->UpgradeButton->GetObject(),
                                      c->PieceName->GetObject(), c->PieceImage->GetObject()})
      EXPECT_FALSE(overlap(box(), rectOf(o))) << o->Name();
    // Bought: the text says to close the card, clear of its close button.
    Play("click UpgradeButton\nwait 0.5");
    // Without this check the comparisons below could pass on a box that is not shown at all.
    EXPECT_TRUE(t->TextOpen()) << "the step to close the card has its text";
    for (engine::Object* o :
         std::vector<engine::Object*>{c->CloseButton->GetObject(), c->PieceImage->GetObject()})
      EXPECT_FALSE(overlap(box(), rectOf(o))) << o->Name();
  }
}

// Goes through the tutorial without a break. The profile flag stays set after the purchase and
// after the card is closed, and is cleared when the Game tab is clicked, so the last step,
// FocusPlay, is shown with the tutorial already stored as done.
TEST_F(Menu, TheMenuTutorialRunsFromItsFirstStepToTheFightButton) {
  beforeLoading = [] {
    Player::SetNewUser(false);
    Player::SetStage(1);
    Player::SetStageRewardCollected(1);
    Player::SetGems(12);
  };
  Start(Profile::New);
  Play(
      "click UpgradeTab\nwait 0.3\nclick Card_basic_ship_1\nwait 0.3\nclick UpgradeButton\nwait "
      "0.3");
  Play("click InfoCloseButton\nwait 0.3");
  json d = Dump();
  EXPECT_EQ(d["menu"]["tutorialStep"], "FocusGame");
  EXPECT_TRUE(Player::NewUserMenu());
  Play("click GameTab\nwait 0.3");
  d = Dump();
  EXPECT_EQ(d["menu"]["tutorialStep"], "FocusPlay");
  EXPECT_FALSE(Player::NewUserMenu());
  EXPECT_TRUE(Shown(d, "FightButton"));
  // A later visit has no tutorial.
  Restart();
  EXPECT_TRUE(MenuDump()["tutorialStep"].is_null());
}

// An ammunition card has no levels and so no upgrade button. Opening one must leave the step at
// FocusUpgradeCard: moving on to FocusUpgradeButton would point at a button that is not there. Its
// close button has to work too, so that the player can go back and pick the ship.
TEST_F(Menu, AnAmmunitionCardOpenedInTheTutorialDoesNotLeadIntoADeadEnd) {
  beforeLoading = [] {
    Player::SetNewUser(false);
    Player::SetStage(2);  // the ammunition crate is unlocked
    Player::SetStageRewardCollected(2);
    Player::SetGems(12);
  };
  Start(Profile::New);
  Play("click UpgradeTab\nwait 0.3");
  CollectionManager* collection = MenuManager::s_Instance->Collection;
  ASSERT_FALSE(collection->AmmoCards.empty());
  collection->OpenInfo(collection->AmmoCards.front());  // what its button does
  Play("wait 0.3");
  json d = Dump();
  EXPECT_EQ(d["menu"]["info"]["kind"], "Ammo1x1");
  EXPECT_FALSE(d["menu"]["info"]["upgradeButton"]);
  EXPECT_EQ(d["menu"]["tutorialStep"], "FocusUpgradeCard");
  Play("click InfoCloseButton\nwait 0.3\nclick Card_basic_ship_1\nwait 0.3");
  EXPECT_EQ(MenuDump()["tutorialStep"], "FocusUpgradeButton");
}

// The profile has collected rewards up to stage 2 and now stands at 3, so the chest holds the
// pieces whose StageUnlock is 3.
TEST_F(Menu, NewPiecesOfAStageAreShownOnceAfterTheChestHasOpened) {
  std::vector<std::string> expected;
  // The expected names come from the piece table in its own order, which is also the order the
  // chest must show them in. The size check keeps the test from passing on an empty list if the
  // table changes.
  for (const PieceData& p : PieceData::PieceList())
    if (p.StageUnlock == 3) expected.push_back(std::string(ToString(p.Type)));
  ASSERT_EQ(expected.size(), 2u);
  OpenMenu(3, 0, [] { Player::SetStageRewardCollected(2); });
  json d = Dump();
  EXPECT_TRUE(d["reward"]["open"]);
  EXPECT_FALSE(d["reward"]["closeShown"]) << "the chest is still opening";
  // The stage is stored while the chest is still opening, so leaving the game at this moment does
  // not bring the same chest again.
  EXPECT_EQ(d["profile"]["Player_StageRewardCollected"], 3) << "stored when shown";
  Play("wait 3");
  d = Dump();
  EXPECT_TRUE(d["reward"]["closeShown"]);
  EXPECT_EQ(d["reward"]["shown"], json(expected));
  Play("click RewardCloseButton\nwait 0.2");
  EXPECT_FALSE(Dump()["reward"]["open"]);
  Restart();
  EXPECT_FALSE(Dump()["reward"]["open"]) << "shown once per stage";
}

TEST_F(Menu, TheDecorationsAreTheSameForAStageAndDifferBetweenStages) {
  // Turns the decorations of one stage into a string with one character per prop, 1 for shown and
  // 0 for hidden, so two visits can be compared as a whole. Each call starts and closes its own
  // game, so nothing carries over in the menu objects.
  auto props = [this](int stage) {
    OpenMenu(stage, 0);
    std::string shown;
    const json m = MenuDump();
    for (const json& p : m["props"]) shown += p["shown"].get<bool>() ? '1' : '0';
    TearDown();
    return shown;
  };
  const std::string four = props(4);
  EXPECT_EQ(props(4), four);
  bool differs = false;
  // One differing stage is enough. Two stages may well pick the same decorations by chance, so the
  // test does not ask for each to be different.
  for (int stage : {0, 1, 2, 3, 5, 6, 7, 8})
    if (props(stage) != four) differs = true;
  EXPECT_TRUE(differs);
}

// A phone with a home bar: the tabs stand on the safe area's foot, and their background reaches on
// down to the screen's edge (no strip of sea under the bar), where a finger on it presses the tab.
TEST_F(Menu, TheTabsReachTheScreensFootUnderAHomeBarAndTakeTapsThere) {
  OpenMenu(2, 0);
  engine::Object* tab = world->Find("UpgradeTab");
  ASSERT_NE(tab, nullptr);
  engine::Object* face = tab->FindChild("Face");
  ASSERT_NE(face, nullptr);
  auto rectOf = [](engine::Object* o) {
    engine::Rect r;
    EXPECT_TRUE(o->GetComponent<engine::RectTransform>()->ScreenRect(r));
    return r;
  };
  struct Case {
    float homeBar;  // pixels of the screen under the safe area
  };
  // The order counts: the case with the 40 pixel bar comes last, and the tap after the loop relies
  // on its safe area still being set.
  for (Case c : {Case{0}, Case{40}}) {
    SCOPED_TRACE(c.homeBar);
    // The safe area is x, y, width and height, with y from the bottom. For a bar of 40 the height
    // is 960 - 40 - 30 = 890, so it covers 40 to 930 and leaves 30 pixels free at the top in both
    // cases.
    engine::Screen::safeArea = {0, c.homeBar, 540, 960 - c.homeBar - 30};
    Play("wait 0.1");
    const engine::Rect button = rectOf(tab), back = rectOf(face);
    // The button starts at the safe area's foot while its background starts at 0. Their tops and
    // sides agree, so the background is the button stretched downwards and nothing else.
    EXPECT_NEAR(button.y, c.homeBar, 0.5);
    EXPECT_NEAR(back.y, 0, 0.5);
    EXPECT_NEAR(back.y + back.height, button.y + button.height, 0.5);
    EXPECT_NEAR(back.x, button.x, 0.5);
    EXPECT_NEAR(back.width, button.width, 0.5);
  }
  // A tap in the home bar's strip, under the Upgrade tab, opens its page.
  Play("tap 400 950 screen\nwait 0.2");
  EXPECT_EQ(MenuDump()["page"], "Upgrade");
  // The safe area is static and would otherwise carry over into tests that follow.
  engine::Screen::safeArea = {0, 0, 540, 960};
}

// Looks for the MouseHandler in three scenes, the battle, the menu and the loading scene, because
// each scene has a world of its own contents and needs the handler again.
TEST_F(Menu, EverySceneRipplesUnderTheFingerAndTheMenuKeepsInsideTheSafeArea) {
  Start(Profile::New);  // the loading scene, then the battle
  EXPECT_NE(world->FindComponent<MouseHandler>(), nullptr);
  TearDown();
  OpenMenu(1, 0);
  EXPECT_NE(world->FindComponent<MouseHandler>(), nullptr);
  engine::Object* panel = world->Find("SafeArea");
  ASSERT_NE(panel, nullptr);
  auto* rt = panel->GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(rt->AnchorMax().y, 1);
  // The phone reports a notch over its top 60 pixels: the menu's panels move under it.
  engine::Screen::safeArea = {0, 0, 540, 900};
  Play("wait 0.1");
  EXPECT_FLOAT_EQ(rt->AnchorMax().y, 900.0f / 960.0f);
  engine::Screen::safeArea = {0, 0, 540, 960};
  // The short time given to Restart stops it while the loading scene is still shown, which the
  // next line confirms.
  Restart(0.1f);
  EXPECT_EQ(Dump()["scene"], k_LoadingScene);
  EXPECT_NE(world->FindComponent<MouseHandler>(), nullptr);
}

// Runs the prop alone in a bare world. One step of 0.1 seconds carries it from 790 to the right
// end at 800, where it drops from the upper line to y = -80, is mirrored and heads left with
// direction -1.
TEST(MenuProp, TheSharkTurnsAtTheRightEndOntoTheBottomLine) {
  engine::World w;
  auto* canvas = engine::UiBuilder::AddCanvas(w, "UI", 0);
  auto* rt = engine::UiBuilder::AddElement(canvas->GetObject(), "Shark", engine::Anchor::Center,
                                           {790, 100}, {10, 10});
  MenuProp* shark = rt->GetObject()->AddComponent<MenuProp>();
  shark->Type = PropType::shark;
  shark->Rect = rt;
  w.Step(0.1f);
  EXPECT_EQ(rt->AnchoredPosition().x, 800);
  EXPECT_EQ(rt->AnchoredPosition().y, -80);
  EXPECT_EQ(rt->GetObject()->localScale.x, -1);
  EXPECT_EQ(shark->_dir, -1);
}

}  // namespace

namespace {

// Stands in for the menu's point template: an element with a LevelPoint on it, for which this
// function sets up no pictures or labels. That is enough for the test, which looks at numbers,
// states and positions.
engine::Object* TestPoint(engine::World&, engine::Object* parent) {
  auto* rt =
      engine::UiBuilder::AddElement(parent, "Point", engine::Anchor::Center, {0, 0}, {10, 10});
  rt->GetObject()->AddComponent<LevelPoint>();
  return rt->GetObject();
}
// The connector counterpart, an element that carries no component added here, since the test reads
// just its position.
engine::Object* TestDot(engine::World&, engine::Object* parent) {
  return engine::UiBuilder::AddElement(parent, "Dot", engine::Anchor::Center, {0, 0}, {4, 4})
      ->GetObject();
}

// Tests the path manager without the rest of the game, so it opens the settings store itself and
// closes it at the end. Stored stage 3 makes 4 current and gives the window 2 to 10.
TEST(LevelPath, DotsKeepAwayFromBossNodesAndNumbersAreNeverDoubled) {
  engine::SettingsStore::Open("");
  // Values the player class still holds from an earlier test must go before the new stage is set.
  Player::ClearCache();
  Player::SetStage(3);  // stage 4 is current, 5 the boss above it
  {
    // The inner block destroys the world and the path in it before the store is closed below.
    engine::World w;
    auto* canvas = engine::UiBuilder::AddCanvas(w, "UI", 0);
    auto* path = engine::UiBuilder::AddElement(canvas->GetObject(), "Path", engine::Anchor::Center,
                                               {0, 0}, {0, 0});
    LevelPathManager* lp = path->GetObject()->AddComponent<LevelPathManager>();
    // Both templates have to be set before Init, which builds the nodes and dots from them.
    lp->PointTemplate = TestPoint;
    lp->ConnectorTemplate = TestDot;
    lp->Init();
    ASSERT_EQ(lp->_activePoints.size(), 9u);  // 2..10
    lp->CreateLevelPoint(5);
    EXPECT_EQ(lp->_activePoints.size(), 9u) << "a number already on the path adds nothing";
    // Stage numbers start at 1, so 0 must be turned away just like the duplicate above.
    lp->CreateLevelPoint(0);
    EXPECT_EQ(lp->_activePoints.size(), 9u);

    // Pairs in stage order: 2-3, 3-4, 4-5 (boss above), 5-6 (boss below).
    auto dot = [&](int pair, int k) {
      return lp->_activeConnectors[size_t(pair * 2 + k)]
          ->GetComponent<engine::RectTransform>()
          ->AnchoredPosition();
    };
    const engine::Vec2 p4 = lp->CalculatePosition(4), p5 = lp->CalculatePosition(5),
                       p6 = lp->CalculatePosition(6);
    struct Case {
      int pair, k;
      engine::Vec2 a, b;
      float t;
    };
    // Dots normally sit at 1/3 and 2/3 of the way. Next to a boss they are squeezed into the 85 %
    // farther from it: below the boss t becomes 0.85 * t, about 0.283 and 0.567; above it t + 0.15
    // * (1 - t), about 0.433 and 0.717.
    for (const Case& c :
         {Case{2, 0, p4, p5, 1 / 3.0f * 0.85f}, Case{2, 1, p4, p5, 2 / 3.0f * 0.85f},
          Case{3, 0, p5, p6, 1 / 3.0f + 0.15f * 2 / 3.0f},
          Case{3, 1, p5, p6, 2 / 3.0f + 0.15f * 1 / 3.0f}}) {
      SCOPED_TRACE(testing::Message() << "pair " << c.pair << " dot " << c.k);
      EXPECT_NEAR(dot(c.pair, c.k).y, c.a.y + c.t * (c.b.y - c.a.y), 0.01f);
      EXPECT_NEAR(dot(c.pair, c.k).x, c.a.x + c.t * (c.b.x - c.a.x), 0.01f);
    }
    // Reopening the page refreshes the same window.
    lp->UpdatePath();
    // A second refresh in a row shows that nothing piles up: still nine nodes and 8 * 2 = 16 dots,
    // with stage 4 as the current one.
    lp->UpdatePath();
    EXPECT_EQ(lp->_activePoints.size(), 9u);
    EXPECT_EQ(lp->_activeConnectors.size(), 16u);
    LevelPoint* current = nullptr;
    for (LevelPoint* p : lp->_activePoints)
      if (p->State == LevelUIState::Current) current = p;
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->LevelNumber, 4);
  }
  engine::SettingsStore::Close();
}

}  // namespace
