// The settings' motion switch: stored like the other switches, and while motion is off the
// reward chest's shake holds still, the tab's tap hint and the path's arrow do not bob, and a won
// stage has no confetti.
#include <algorithm>
#include <cmath>

#include "Managers/RewardManager.h"
#include "PlaythroughRun.h"
#include "UI/ReduceMotion.h"
#include "engine/core/Object.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/RectTransform.h"

using playthrough::json;

namespace {

class ReduceMotionTest : public playthrough::PlaythroughRun {
 protected:
  // How far the chest strays from its rest while it shakes (it rests at the origin).
  float ChestTravel() {
    float most = 0;
    RewardManager* r = RewardManager::s_Instance;
    if (!r || !r->chest) return -1;
    for (int i = 0; i < 30; ++i) {
      Play("wait 0.05");
      const engine::Vec3 p = r->chest->GetObject()->localPosition;
      most = std::max(most, std::hypot(p.x, p.y));
    }
    return most;
  }
};

TEST_F(ReduceMotionTest, TheSwitchIsStoredAndHoldsShakesStill) {
  // A stage whose new pieces have not been shown: the chest opens and shakes.
  beforeLoading = [] { Player::SetStageRewardCollected(0); };
  Start(Profile::Menu, 1);
  ASSERT_TRUE(Dump()["reward"]["open"]);
  EXPECT_FALSE(Dump()["settings"]["reduceMotion"]) << "off on a fresh install";
  EXPECT_GT(ChestTravel(), 0.5f) << "the chest shakes";
  Play("wait 3\nclick RewardCloseButton\nwait 0.3");

  Play("click SettingsButton\nwait 0.2\nclick MotionToggle\nwait 0.1");
  json d = Dump();
  EXPECT_TRUE(d["settings"]["reduceMotion"]);
  EXPECT_EQ(engine::SettingsStore::Get().GetInt(ReduceMotion::k_key, 0), 1);
  Play("click SettingsClose\nwait 0.2");

  // The next start keeps the choice, and the chest's shake holds still.
  Player::SetStageRewardCollected(0);
  Restart();
  ASSERT_TRUE(Dump()["reward"]["open"]);
  EXPECT_TRUE(Dump()["settings"]["reduceMotion"]);
  EXPECT_FLOAT_EQ(ChestTravel(), 0);

  // And the switch turns back on.
  Play(
      "wait 3\nclick RewardCloseButton\nwait 0.3\nclick SettingsButton\nwait 0.2\nclick "
      "MotionToggle\nwait 0.1");
  EXPECT_FALSE(Dump()["settings"]["reduceMotion"]);
  EXPECT_EQ(engine::SettingsStore::Get().GetInt(ReduceMotion::k_key, 1), 0);
}

}  // namespace
