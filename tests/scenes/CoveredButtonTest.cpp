// A button under an overlay (the shop's veil over the battle button) is not listed as shown and
// cannot be clicked by a script: what `click` presses is exactly what a player's tap reaches.
#include "PlaythroughRun.h"

namespace playthrough {
namespace {

class CoveredButton : public PlaythroughRun {};

TEST_F(CoveredButton, TheBattleButtonUnderTheShopsVeilIsNeitherListedNorClickable) {
  Start(Profile::Returning, /*playerStage=*/2);
  json d = Dump();
  Play(DragLine(Strip(d, "basic_ship_1"), Cell(d, 2, 3)));
  ASSERT_TRUE(Buy("Swordman", 0));
  Play(DragLine(Strip(Dump(), "Swordman"), Cell(Dump(), 2, 4)));
  d = Dump();
  ASSERT_TRUE(Shown(d, "BattleButton"));
  const Point battle = ButtonAt(d, "BattleButton");

  Play("click ShopButton\nwait 1");
  d = Dump();
  ASSERT_TRUE(Shown(d, "ShopVeil"));
  EXPECT_FALSE(Shown(d, "BattleButton")) << "the veil covers it";

  // The script is told so, with the line, instead of pressing through the veil.
  std::istringstream in("click BattleButton\n");
  engine::ScriptRunner runner(in, "covered", *rt);
  EXPECT_EQ(runner.BeforeFrame(), engine::ScriptRunner::Status::Failed);
  EXPECT_NE(runner.Error().find("no button called BattleButton is shown"), std::string::npos)
      << runner.Error();

  // A tap where the button lies does what a player's tap does: the veil takes it, no battle.
  Play(fmt::format("tap {} {}\nwait 0.5", battle.x, battle.y));
  EXPECT_EQ(Dump()["battle"]["State"], "Buy");

  Play("click CloseShopButton\nwait 0.6");
  d = Dump();
  if (Shown(d, "ShopVeil")) Play("click ShopVeil\nwait 0.6");  // a tap beside the panel
  d = Dump();
  ASSERT_TRUE(Shown(d, "BattleButton")) << "uncovered again";
  Play("click BattleButton\nwait 0.2");
  EXPECT_NE(Dump()["battle"]["State"], "Buy");
}

}  // namespace
}  // namespace playthrough
