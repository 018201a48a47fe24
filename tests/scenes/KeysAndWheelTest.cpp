// A desktop player's comforts, on the real scenes through the script language: the battle's keys
// (B Battle, S the shop, R reroll, F speed) do what a tap on their button would do at that
// moment and nothing when a tap could not reach it, and the mouse wheel scrolls the menu's
// collection and the battle's strip of pieces under the pointer.
#include "Managers/CollectionManager.h"
#include "Managers/MenuManager.h"
#include "UI/SpeedButton.h"
#include "Util/DevMode.h"
#include "engine/ui/ScrollRect.h"
#include "tests/scenes/PlaythroughRun.h"

using namespace playthrough;

namespace {

class KeysAndWheel : public PlaythroughRun {};

TEST_F(KeysAndWheel, TheBattleKeysPressTheirButtonsOnlyWhereATapWould) {
  Start(Profile::Returning, 2);
  json d = Dump();
  ASSERT_EQ(d["shop"]["open"], false);
  ASSERT_FALSE(d["inventory"].empty());
  Play(DragLine(d["inventory"][0], Cell(d, 2, 3)));  // the fleet's first ship onto the board
  const int speed = SpeedButton::Stored();

  Play("key s\nwait 1");
  d = Dump();
  ASSERT_EQ(d["shop"]["open"], true) << "S opens the shop";
  // A crew member or a weapon bought, for a fleet that can fight.
  for (const json& offer : d["shop"]["offers"]) {
    if (offer.is_null() || offer["red"] == true) continue;
    const std::string type = offer["Type"];
    if (type.find("ship") != std::string::npos || type == "Ammo1x1" || type == "Food2x1") continue;
    Play(fmt::format("click ShopItem{}\nwait 0.5\nclick BuyButton\nwait 1",
                     offer["slot"].get<int>()));
    break;
  }
  if (Dump()["shop"]["open"] != true) Play("key s\nwait 1");  // a purchase closes the shop
  d = Dump();
  ASSERT_EQ(d["shop"]["open"], true);
  const int coins = Coins(d);
  const int rerollCost = d["shop"]["reroll"]["Cost"].get<int>();
  Play("key f\nkey b\nwait 0.5");
  d = Dump();
  EXPECT_EQ(d["battle"]["State"], "Buy") << "the shop's veil covers the Battle button";
  EXPECT_EQ(SpeedButton::Stored(), speed) << "and the speed button";
  if (coins >= rerollCost) {
    Play("key r\nwait 0.6");
    EXPECT_EQ(Coins(Dump()), coins - rerollCost) << "R rerolls, at the reroll's price";
  }
  Play("key s\nwait 0.8");
  d = Dump();
  EXPECT_EQ(d["shop"]["open"], false) << "S closes the open shop";
  Play("key r\nwait 0.3");
  EXPECT_EQ(Coins(Dump()), Coins(d)) << "no reroll with the shop closed";

  Play("key f\nwait 0.1");
  EXPECT_EQ(SpeedButton::Stored(), SpeedButton::Next(speed)) << "F steps the speed";
  Play("key f\nkey f\nwait 0.1");  // back where it was: 1 -> 2 -> 4 -> 1
  EXPECT_EQ(SpeedButton::Stored(), speed);

  d = Dump();
  json crew;
  for (const json& p : d["inventory"])
    if (p["Type"].get<std::string>().find("ship") == std::string::npos) crew = p;
  ASSERT_FALSE(crew.is_null()) << "nothing to crew the ship with: " << d["inventory"].dump();
  ASSERT_FALSE(d["board"]["connectionCells"].empty());
  const json& place = d["board"]["connectionCells"][0];
  Play(DragLine(crew, Cell(d, place[0].get<int>(), place[1].get<int>())));

  // A key while the pointer is held does nothing: the held piece is not launched with the fleet.
  const Point ship = At(Dump()["board"]["pieces"][0]["world"]);
  Play(fmt::format("press {} {}\nwait 0.2\nkey b\nwait 0.3", ship.x, ship.y));
  EXPECT_EQ(Dump()["battle"]["State"], "Buy");
  Play(fmt::format("release {} {}\nwait 0.6", ship.x, ship.y));

  Play("key b\nwait 1");
  EXPECT_EQ(Dump()["battle"]["State"], "Combat") << "B launches the wave";
}

TEST_F(KeysAndWheel, TheWheelScrollsTheCollectionUnderThePointer) {
  Start(Profile::Menu, 8);
  Play("click UpgradeTab\nwait 0.5");
  ASSERT_NE(MenuManager::s_Instance, nullptr);
  engine::ScrollRect* list = MenuManager::s_Instance->Collection->ScrollRect;
  ASSERT_NE(list, nullptr);
  const float top = list->NormalizedPosition().y;
  // Over the list: three notches towards the player move it down its cards, three back return.
  Play(
      "move 270 500 screen\nkey wheel_down\nwait 0.1\nkey wheel_down\nwait 0.1\nkey "
      "wheel_down\nwait 0.3");
  const float down = list->NormalizedPosition().y;
  EXPECT_LT(down, top) << "the wheel rolled towards the player shows the cards further down";
  Play(
      "key wheel_up\nwait 0.1\nkey wheel_up\nwait 0.1\nkey wheel_up\nwait 0.1\nkey wheel_up\nwait "
      "0.3");
  EXPECT_NEAR(list->NormalizedPosition().y, top, 0.02f) << "and back up, never past the top";
  // Over the tabs at the foot, outside the list: nothing moves.
  Play("move 270 940 screen\nkey wheel_down\nwait 0.3");
  EXPECT_NEAR(list->NormalizedPosition().y, top, 0.02f);
}

TEST_F(KeysAndWheel, TheWheelScrollsTheStripUnderThePointer) {
  DevMode::SetEnabled(true);
  Start(Profile::Returning, 2);
  Play("key z\nwait 0.3\nkey z\nwait 0.3\nkey z\nwait 3");
  DevMode::SetEnabled(false);
  json d = Dump();
  ASSERT_GE(d["inventory"].size(), 8u) << "a strip wider than the screen";
  const float first = d["inventory"][0]["world"][0].get<float>();
  const float y = d["inventory"][0]["world"][1].get<float>();
  Play(fmt::format("move 0.5 {}\nkey wheel_down\nwait 0.1\nkey wheel_down\nwait 0.1", y));
  const float scrolled = Dump()["inventory"][0]["world"][0].get<float>();
  EXPECT_LT(scrolled, first - 0.05f) << "two notches towards the player move the row left";
  Play("wait 3");
  EXPECT_NEAR(Dump()["inventory"][0]["world"][0].get<float>(), first, 0.05f)
      << "and it drifts back to the centre as after a swipe";
  Play("move 0 3\nkey wheel_down\nwait 0.1");
  EXPECT_NEAR(Dump()["inventory"][0]["world"][0].get<float>(), first, 0.05f)
      << "over the sea the wheel moves nothing";
}

}  // namespace
