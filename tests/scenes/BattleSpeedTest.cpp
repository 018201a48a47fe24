#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "GameSceneFixture.h"
#include "Managers/EnemyManager.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "UI/SpeedButton.h"
#include "engine/backend/Application.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameSetup.h"

using namespace engine;
using json = nlohmann::json;

namespace {

struct SpeedRun {
  json end;        // the state dumped at the end of the script
  long shown = 0;  // frames the application showed
};

// One seeded stage played through the application's own loop (headless, a script file) with
// the battle speed stored beforehand, as a returning player's settings hold it: the free ship
// and a bought crew piece onto the board, the first wave (its formation fighting) fought for
// twenty seconds. Each run is made in
// a child process, so every run starts from the same process state.
SpeedRun PlayAtSpeed(int speed) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("fleetforge-speed-" + std::to_string(::getpid()) + "-" + std::to_string(speed));
  std::filesystem::create_directories(dir);
  const auto script = dir / "script", dump = dir / "end.json", shown = dir / "shown";
  {
    std::ofstream out(script);
    out << "wait 1.5\nclick FightButton\nwait 2.5\n"
           "drag 0.3 -3.2 -0.39 1.79\nwait 1\n"
           "click ShopButton\nwait 1\nclick ShopItem0\nwait 0.5\nclick BuyButton\nwait 1\n"
           "drag 0 -3.2 -0.39 2.58\nwait 1\n"
           "click BattleButton\nwait 20\n"
           "dump "
        << dump.string() << "\n";
  }
  const pid_t child = ::fork();
  if (child == 0) {
    auto rt = scenes::MakeGameRuntime({.seed = 7});
    Player::SetNewUser(false);
    SettingsStore::Get().SetInt(SpeedButton::k_key, speed);
    AppConfig config;
    config.headless = true;
    config.scriptPath = script.string();
    Application app(config, *rt, std::make_unique<HeadlessBackend>());
    app.SetStepsPerShownFrame(&SpeedButton::StepsPerShownFrame);
    std::string error;
    if (!app.Open(error)) ::_exit(2);
    app.GetWorld().LoadSceneNow(k_LoadingScene);
    const int code = app.Run();
    std::ofstream(shown) << app.ShownFrames() << "\n";
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run at " << speed << "x";
  SpeedRun run;
  std::ifstream in(dump);
  if (in) in >> run.end;
  std::ifstream(shown) >> run.shown;
  std::filesystem::remove_all(dir);
  return run;
}

}  // namespace

// The same seeded battle at 1x, 2x and 4x ends in the same state, frame for frame; the faster
// runs show fewer frames (the game steps more frames per shown frame while the wave is fought).
TEST(BattleSpeed, TheSameBattleEndsTheSameAtEverySpeedInFewerShownFrames) {
  const SpeedRun normal = PlayAtSpeed(1);
  ASSERT_FALSE(normal.end.is_null());
  ASSERT_EQ(normal.end["scene"], "Game");
  EXPECT_TRUE(normal.end["battle"]["State"] != "Buy" || normal.end["battle"]["Wave"] >= 1)
      << "the fleet went to battle: " << normal.end["battle"];
  long previous = normal.shown;
  for (int speed : {2, 4}) {
    SCOPED_TRACE(std::to_string(speed) + "x");
    const SpeedRun fast = PlayAtSpeed(speed);
    EXPECT_EQ(fast.end, normal.end);
    EXPECT_LT(fast.shown, previous);
    previous = fast.shown;
  }
}

// The button steps 1x, 2x, 4x and back to 1x, shows it and keeps it in the settings store; the
// speed applies only while a wave is fought.
TEST_F(GameSceneFixture, TheSpeedButtonCyclesAndRemembersItsSpeed) {
  Open();
  ASSERT_NE(SpeedButton::s_Instance, nullptr);
  Button* button = Button::Find("SpeedButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(SpeedButton::s_Instance->Speed(), 1);
  for (int expected : {2, 4, 1, 2}) {
    rt->Click("SpeedButton");
    EXPECT_EQ(SpeedButton::s_Instance->Speed(), expected);
    EXPECT_EQ(SettingsStore::Get().GetInt(SpeedButton::k_key), expected);
    EXPECT_EQ(SpeedButton::s_Instance->Label->text, SpeedButton::LabelFor(expected));
  }
  EXPECT_EQ(SpeedButton::StepsPerShownFrame(), 1) << "the build phase runs at 1x";
  GameManager::s_Instance->State = GameState::Combat;
  EXPECT_EQ(SpeedButton::StepsPerShownFrame(), 2);
  GameManager::s_Instance->State = GameState::Buy;
  // The next battle scene reads the stored speed back.
  SettingsStore::Get().SetInt(SpeedButton::k_key, 4);
  world->LoadSceneNow("Game");
  Step();
  ASSERT_NE(SpeedButton::s_Instance, nullptr);
  EXPECT_EQ(SpeedButton::s_Instance->Speed(), 4);
  EXPECT_EQ(SpeedButton::s_Instance->Label->text, "4\u00d7");
}
