#include <gtest/gtest.h>

#include <vector>

#include "Managers/FXManager.h"
#include "Managers/Player.h"
#include "Managers/SoundManager.h"
#include "Managers/SplashManager.h"
#include "content/art/GameArt.h"
#include "content/sound/SoundLibrary.h"
#include "engine/anim/Tweens.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Publisher.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIText.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameSetup.h"
#include "scenes/PersistentSet.h"
#include "scenes/Scenes.h"

using namespace engine;

namespace {
// The real game from its first scene, on a fresh profile in memory, stepped frame by frame.
struct GameRun : ::testing::Test {
  std::unique_ptr<engine::Runtime> rt;
  engine::World* world = nullptr;

  void Start(bool newPlayer, float readyDelay = 0) {
    rt = scenes::MakeGameRuntime({.readyDelay = readyDelay});
    world = &rt->GetWorld();
    if (!newPlayer) Player::SetNewUser(false);
    world->LoadSceneNow(k_LoadingScene);
  }
  void TearDown() override { rt.reset(); }
  void Frame() { rt->StepFrame(); }
  SplashManager* Splash() { return world->FindComponent<SplashManager>(); }
  std::string Label() { return Splash() ? Splash()->LoadingText->text : "(gone)"; }
};
}  // namespace

TEST_F(GameRun, LoadingBarFillsForOneSecondShowsFullForOneFrameThenOpensTheNextScene) {
  Start(/*newPlayer=*/true);
  std::vector<std::string> labels;
  int frames = 0;
  while (world->ActiveScene() == k_LoadingScene && frames < 100) {
    Frame();
    ++frames;
    if (world->ActiveScene() == k_LoadingScene) labels.push_back(Label());
  }
  ASSERT_EQ(world->ActiveScene(), "Game");
  // 1/30 s per frame: 03% after the first frame, 100% after about thirty, then one frame more.
  ASSERT_GE(labels.size(), 30u);
  EXPECT_EQ(labels.front(), "03%");
  EXPECT_EQ(labels.back(), "100%");
  EXPECT_NE(labels[labels.size() - 2], "100%");  // the full bar is on screen for one frame only
  EXPECT_LE(frames, 33);
}

TEST_F(GameRun, WaitsAtZeroUntilThePublisherIsReady) {
  Start(true, /*readyDelay=*/-1);  // never ready
  for (int i = 0; i < 90; ++i) Frame();
  EXPECT_EQ(world->ActiveScene(), k_LoadingScene);
  EXPECT_EQ(Label(), "00%");
  EXPECT_EQ(Splash()->LoadingBar->Value(), 0);
}

TEST_F(GameRun, ANewPlayerGoesToTheBattleAReturningOneToTheMenu) {
  struct Case {
    bool newPlayer;
    const char* scene;
  };
  for (Case c : {Case{true, "Game"}, Case{false, "Menu"}}) {
    Start(c.newPlayer);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(world->ActiveScene(), c.scene);
    TearDown();
  }
}

TEST_F(GameRun, ThePersistentSetIsMadeOnceAndTheMusicKeepsPlayingAcrossScenes) {
  Start(false);
  for (int i = 0; i < 40; ++i) Frame();
  ASSERT_EQ(world->ActiveScene(), "Menu");
  ASSERT_TRUE(scenes::PersistentSetComplete());
  SoundManager* sound = SoundManager::s_Instance;
  FXManager* fx = FXManager::s_Instance;
  AudioSource* music = sound->MusicSource;
  ASSERT_TRUE(music->IsPlaying());
  ASSERT_NE(music->PlayingClip(), nullptr);
  EXPECT_EQ(music->PlayingClip()->Name(), "music");

  auto countSets = [&] {
    int n = 0;
    for (Object* r : world->Roots())
      if (r->Name() == "PersistentSet" && r->Alive()) ++n;
    return n;
  };
  EXPECT_EQ(countSets(), 1);
  // Menu -> Game through the fight button, then Game -> Menu again.
  Button* fight = Button::Find("FightButton");
  ASSERT_NE(fight, nullptr);
  fight->Click();
  Frame();
  ASSERT_EQ(world->ActiveScene(), "Game");
  double before = music->Position();
  world->LoadScene("Menu");
  Frame();
  Frame();
  ASSERT_EQ(world->ActiveScene(), "Menu");
  EXPECT_EQ(countSets(), 1);
  EXPECT_EQ(SoundManager::s_Instance, sound);
  EXPECT_EQ(FXManager::s_Instance, fx);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_GT(music->Position(), before);  // not restarted
}

// The loading screen at every shape: the bar and its percentage stand under the title with room
// to spare, and inside the screen, on a 9:16 phone, a tall 19.5:9 one and a 4:3 tablet.
TEST_F(GameRun, TheLoadingBarStandsClearUnderTheTitleAtEveryShape) {
  struct Size {
    int w, h;
  };
  for (Size s : {Size{540, 960}, Size{540, 1170}, Size{540, 1200}, Size{720, 960}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    Screen::SetSize(s.w, s.h);
    Start(true, 5);  // the publisher keeps the bar waiting at 0
    Frame();
    Rect logo, bar, label;
    ASSERT_TRUE(world->Find("Logo")->GetComponent<RectTransform>()->ScreenRect(logo));
    ASSERT_TRUE(world->Find("LoadingBar")->GetComponent<RectTransform>()->ScreenRect(bar));
    ASSERT_TRUE(world->Find("LoadingText")->GetComponent<RectTransform>()->ScreenRect(label));
    // Screen pixels, y up: the logo's bottom edge well above the bar's top edge.
    EXPECT_GT(logo.y - (bar.y + bar.height), 0.03f * float(s.h));
    EXPECT_GT(bar.y - (label.y + label.height), -1.0f);  // the percentage under the bar
    EXPECT_GT(label.y, 0.0f);
    EXPECT_LT(logo.y + logo.height, float(s.h));
    TearDown();
  }
  Screen::SetSize(540, 960);
}
