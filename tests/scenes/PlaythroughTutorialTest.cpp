// A new player's first battle, played through the automation script on the real game by doing
// exactly what the tutorial's hand shows: every step in order, each control shown when its step
// comes, the hand on the control to use, and the two-wave tutorial stage ending in the menu.
#include <cmath>
#include <cstdio>

#include "Game/PieceData.h"
#include "Managers/TutorialManager.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIImage.h"
#include "tests/scenes/PlaythroughRun.h"

using namespace playthrough;

namespace {

struct ScreenShape {
  const char* name;
  int width, height;
};

// The tutorial's hand points at controls placed for each screen shape: the 9:16 reference, a
// tall 19.5:9 phone and a 4:3 tablet.
class Tutorial : public PlaythroughRun, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  void SetUp() override { Start(Profile::New, 0, 1, GetParam().width, GetParam().height); }

  static std::string Phase(const json& d) { return d["battle"]["onboardingPhase"]; }
  static const json& Hand(const json& d) { return d["tutorial"]["hand"]; }
  static bool TopPanelShown() {
    return GameManager::s_Instance && GameManager::s_Instance->TopPanel &&
           GameManager::s_Instance->TopPanel->ActiveInHierarchy();
  }
  // The hand taps on that button: its target is the button's middle as the player sees it.
  static void ExpectTapOn(const json& d, const std::string& button) {
    const json& hand = Hand(d);
    EXPECT_EQ(hand["mode"], "tap") << "for " << button;
    ASSERT_TRUE(Shown(d, button)) << button;
    const Point at = At(hand["to"]), want = ButtonAt(d, button);
    EXPECT_NEAR(at.x, want.x, 0.1f) << "the hand's tap on " << button;
    EXPECT_NEAR(at.y, want.y, 0.1f) << "the hand's tap on " << button;
  }
  static void ExpectButtons(const json& d, std::initializer_list<const char*> shown,
                            std::initializer_list<const char*> hidden) {
    for (const char* b : shown) EXPECT_TRUE(Shown(d, b)) << b << " should be shown";
    for (const char* b : hidden) EXPECT_FALSE(Shown(d, b)) << b << " should be hidden";
  }
  // The hand starts on the piece: within its footprint around the piece's position.
  static void ExpectOn(Point p, const json& piece) {
    const PieceData* data = nullptr;
    for (const PieceData& r : PieceData::PieceList())
      if (std::string(ToString(r.Type)) == piece["Type"]) data = &r;
    ASSERT_NE(data, nullptr);
    const Point at = At(piece["world"]);
    EXPECT_LE(std::abs(p.x - at.x), data->Width * 0.39f) << "the hand starts off " << piece;
    EXPECT_LE(std::abs(p.y - at.y), data->Height * 0.39f) << "the hand starts off " << piece;
  }
  // A swipe from where the hand starts to where it ends, done with a finger.
  void FollowSwipe(const json& d) {
    ASSERT_EQ(Hand(d)["mode"], "swipe");
    Play(DragLine(At(Hand(d)["from"]), At(Hand(d)["to"]), 0.5f) + "\nwait 0.9");
  }
};

}  // namespace

TEST_P(Tutorial, TheFirstBattleFollowsTheHandStepByStep) {
  json d = Dump();
  ASSERT_EQ(d["scene"], "Game");
  EXPECT_TRUE(d["tutorial"]["popup"]);
  EXPECT_EQ(Coins(d), 3);
  ExpectButtons(d, {"OnboardingClose"}, {"ShopButton", "BattleButton"});

  {
    SCOPED_TRACE("the intro closes: the hand swipes the free ship onto the board");
    Play("click OnboardingClose\nwait 2");
    d = Dump();
    EXPECT_FALSE(d["tutorial"]["popup"]);
    EXPECT_EQ(d["battle"]["Waves"], 2) << "the tutorial stage";
    EXPECT_EQ(d["battle"]["Wave"], 0);
    EXPECT_EQ(Phase(d), "OpenShop");
    EXPECT_FALSE(TopPanelShown());
    ExpectButtons(d, {}, {"ShopButton", "BattleButton"});
    const json ship = Strip(d, "basic_ship_1");
    ASSERT_FALSE(ship.is_null());
    ExpectOn(At(Hand(d)["from"]), ship);
    EXPECT_EQ(Hand(d)["to"], json::array({0.0, 0.0}));
    for (const json& offer : d["shop"]["offers"]) {
      if (offer.is_null()) continue;
      EXPECT_EQ(offer["Type"], "Swordman");
      EXPECT_EQ(offer["Level"], 0);
    }
    FollowSwipe(d);
  }
  {
    SCOPED_TRACE("the ship stands on the board: the shop button appears under the hand");
    d = Dump();
    ASSERT_FALSE(OnBoard(d, "basic_ship_1").is_null());
    EXPECT_EQ(Phase(d), "SelectItem");
    ExpectButtons(d, {"ShopButton"}, {"BattleButton"});
    ExpectTapOn(d, "ShopButton");
    Play("click ShopButton\nwait 1");
  }
  {
    SCOPED_TRACE("the shop opens with its first offer only, the hand on it");
    d = Dump();
    ASSERT_TRUE(d["shop"]["open"]);
    EXPECT_EQ(Phase(d), "BuyItem");
    const json& offers = d["shop"]["offers"];
    ASSERT_FALSE(offers[0].is_null());
    EXPECT_EQ(offers[0]["Type"], "Swordman");
    for (int slot : {1, 2, 3}) EXPECT_TRUE(offers[size_t(slot)].is_null()) << slot;
    ExpectButtons(d, {"ShopItem0"}, {"RerollButton", "CloseShopButton"});
    ExpectTapOn(d, "ShopItem0");
    Play("click ShopItem0\nwait 1");
  }
  {
    SCOPED_TRACE("its card opens: the hand on the buy button");
    d = Dump();
    EXPECT_EQ(Phase(d), "MoveTroop");
    ExpectTapOn(d, "BuyButton");
    Play("click BuyButton\nwait 1.5");
  }
  {
    SCOPED_TRACE("bought: the hand swipes the Swordman onto the ship's deck");
    d = Dump();
    EXPECT_EQ(Coins(d), 0);
    EXPECT_FALSE(d["shop"]["open"]);
    EXPECT_EQ(Phase(d), "StartCombat");
    ExpectButtons(d, {}, {"ShopButton", "BattleButton"});
    const json crew = Strip(d, "Swordman");
    ASSERT_FALSE(crew.is_null());
    ExpectOn(At(Hand(d)["from"]), crew);
    const Point ship = At(OnBoard(d, "basic_ship_1")["world"]);  // written to two decimals
    EXPECT_NEAR(At(Hand(d)["to"]).x, ship.x - 0.5f, 0.01f);
    EXPECT_NEAR(At(Hand(d)["to"]).y, ship.y + 0.5f, 0.01f);
    FollowSwipe(d);
  }
  {
    SCOPED_TRACE("the crew is aboard: the Battle button appears under the hand");
    d = Dump();
    ASSERT_FALSE(OnBoard(d, "Swordman").is_null()) << "the swipe ends on a deck place";
    EXPECT_EQ(Phase(d), "OpenShop2");
    ExpectButtons(d, {"BattleButton"}, {"ShopButton"});
    ExpectTapOn(d, "BattleButton");
    Play("click BattleButton\nwait 0.3");
    d = Dump();
    EXPECT_EQ(Hand(d)["mode"], "none") << "starting the wave closes the overlay";
    EXPECT_EQ(d["tutorial"]["overlayAlpha"], 0.0);
    ASSERT_FALSE(d["enemies"].empty()) << "the tutorial's first formation is on the sea";
    const float fought = FightOut();
    ASSERT_GE(fought, 0) << "the hand's fleet wins the first wave";
    std::printf("the tutorial's first wave took %.1f s\n", fought);
    Play("wait 0.5");
  }
  {
    SCOPED_TRACE("the second build phase: the top panel and the shop button, the hand on it");
    d = Dump();
    EXPECT_EQ(d["battle"]["State"], "Buy");
    EXPECT_EQ(d["battle"]["Wave"], 1);
    EXPECT_EQ(Coins(d), 10);
    EXPECT_EQ(Phase(d), "RefreshShop");
    EXPECT_TRUE(TopPanelShown());
    ExpectButtons(d, {"ShopButton"}, {"BattleButton"});
    ExpectTapOn(d, "ShopButton");
    Play("click ShopButton\nwait 1");
  }
  {
    SCOPED_TRACE("the shop again: every control back, the hand on the reroll");
    d = Dump();
    EXPECT_EQ(Phase(d), "SelectItem2");
    // The battle button is back too, but under the shop's veil: no tap reaches it there.
    ExpectButtons(d, {"RerollButton", "CloseShopButton"}, {"BattleButton"});
    ExpectTapOn(d, "RerollButton");
    Play("click RerollButton\nwait 0.5");
    d = Dump();
    EXPECT_EQ(Coins(d), 8);
  }
  {
    SCOPED_TRACE("new offers: the hand on the Swordman, whose twin stands aboard");
    const int slot = OfferSlot(d, "Swordman");
    ASSERT_GE(slot, 0) << "the first stage's reroll deals a Swordman and a Bomber";
    ExpectTapOn(d, "ShopItem" + std::to_string(slot));
    Play(fmt::format("click ShopItem{}\nwait 0.5", slot));
    d = Dump();
    EXPECT_EQ(Phase(d), "MoveTroop2");
    ExpectTapOn(d, "BuyButton");
    Play("click BuyButton\nwait 1");
  }
  {
    SCOPED_TRACE("bought: the hand swipes it onto its twin on the ship, and they merge");
    d = Dump();
    EXPECT_EQ(Coins(d), 5);
    EXPECT_EQ(Phase(d), "StartCombat2");
    const json crew = Strip(d, "Swordman");
    ASSERT_FALSE(crew.is_null());
    ExpectOn(At(Hand(d)["from"]), crew);
    const Point twin = At(OnBoard(d, "Swordman", 0)["world"]);
    EXPECT_NEAR(At(Hand(d)["to"]).x, twin.x, 0.01f);
    EXPECT_NEAR(At(Hand(d)["to"]).y, twin.y, 0.01f);
    FollowSwipe(d);
    d = Dump();
    ASSERT_FALSE(OnBoard(d, "Swordman", 1).is_null()) << "the two Swordmen merged";
    EXPECT_EQ(Phase(d), "end");
    ExpectTapOn(d, "BattleButton");
  }
  {
    SCOPED_TRACE("the last wave of the tutorial stage wins it: the first stage is done");
    Play("click BattleButton\nwait 0.3");
    d = Dump();
    EXPECT_EQ(Hand(d)["mode"], "none") << "the tutorial is over";
    ASSERT_FALSE(d["enemies"].empty()) << "the tutorial's second formation is on the sea";
    const float fought = FightOut();
    ASSERT_GE(fought, 0) << "the hand's fleet wins the second wave";
    std::printf("the tutorial's second wave took %.1f s\n", fought);
    Play("wait 2.5");
    d = Dump();
    EXPECT_EQ(d["gameOver"]["open"], true);
    EXPECT_EQ(d["gameOver"]["win"], true);
    EXPECT_EQ(d["profile"]["NEWUSER"], false);
    EXPECT_EQ(d["profile"]["Player_Stage"], 1);
    EXPECT_EQ(d["profile"]["Player_Gems"], Player::GetStageReward(0, 2, 1, true));
    Play("click ContinueButton\nwait 0.5");
    EXPECT_EQ(Dump()["scene"], "Menu");
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Tutorial,
                         ::testing::Values(ScreenShape{"Portrait9x16", 540, 960},
                                           ScreenShape{"Tall19x9", 540, 1170},
                                           ScreenShape{"Tall20x9", 540, 1200},
                                           ScreenShape{"Tablet4x3", 720, 960}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct Run {
  uint64_t seed;
  ScreenShape shape;
};

// A new player who does nothing but what the hand shows, on several seeds and screen shapes:
// the intro's one button, then every swipe from where the hand starts to where it ends and
// every tap where it taps, waiting while it shows nothing. The tutorial stage must be won.
class FollowingTheHand : public PlaythroughRun, public ::testing::WithParamInterface<Run> {
 protected:
  void SetUp() override {
    Start(Profile::New, 0, GetParam().seed, GetParam().shape.width, GetParam().shape.height);
  }
};

// The caption of a hand step: on a plate inside the screen, over neither end of the hand nor
// over a control the player can use (the shop's offers under the info card, its buy button).
void ExpectCaptionClear(const json& d) {
  const json& t = d["tutorial"];
  const std::string step = d["battle"]["onboardingPhase"];
  ASSERT_FALSE(t["textBox"].is_null()) << "no caption at " << step;
  EXPECT_FALSE(t["text"].get<std::string>().empty()) << step;
  const float x = t["textBox"][0], y = t["textBox"][1], w = t["textBox"][2], h = t["textBox"][3];
  EXPECT_GE(x, 0) << step;
  EXPECT_GE(y, 0) << step;
  EXPECT_LE(x + w, float(engine::Screen::width)) << step;
  EXPECT_LE(y + h, float(engine::Screen::height)) << step;
  EXPECT_LT(h, 0.1f * float(engine::Screen::height)) << "one line: " << t["text"];
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  for (const char* end : {"from", "to"}) {
    const Point p = At(t["hand"][end]);
    const engine::Vec2 at = camera->WorldToScreenPoint({p.x, p.y, 0});
    const float px = at.x, py = float(engine::Screen::height) - at.y;  // from the top, as dumped
    EXPECT_FALSE(px >= x && px <= x + w && py >= y && py <= y + h)
        << "the caption of " << step << " covers the hand's " << end;
  }
  for (const json& b : d["buttons"]) {
    if (b["name"] == "ShopVeil") continue;  // the whole screen around the open shop
    const float px = b["screen"][0], py = b["screen"][1];
    EXPECT_FALSE(px >= x && px <= x + w && py >= y && py <= y + h)
        << "the caption of " << step << " covers " << b["name"];
  }
}

}  // namespace

TEST_P(FollowingTheHand, WinsTheTutorialStage) {
  Play("click OnboardingClose\nwait 1");
  int steps = 0;
  json d;
  for (float idle = 0; idle < 120;) {
    d = Dump();
    if (d["gameOver"]["open"] == true) break;
    const json& hand = d["tutorial"]["hand"];
    if (hand["mode"] == "none" || d["tutorial"]["overlayAlpha"].get<float>() < 1) {
      Play("wait 0.5");
      idle += 0.5f;
      continue;
    }
    idle = 0;
    ++steps;
    ExpectCaptionClear(d);
    if (hand["mode"] == "swipe")
      Play(DragLine(At(hand["from"]), At(hand["to"]), 0.5f) + "\nwait 0.9");
    else
      Play(fmt::format("tap {} {}\nwait 0.9", At(hand["to"]).x, At(hand["to"]).y));
  }
  EXPECT_EQ(steps, 12) << "every hand step of the tutorial, each followed once";
  ASSERT_EQ(d["gameOver"]["open"], true) << "the hand led to the end of the stage";
  EXPECT_EQ(d["gameOver"]["win"], true) << "following the hand wins the tutorial stage";
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, FollowingTheHand,
    ::testing::Values(Run{1, {"Portrait9x16", 540, 960}}, Run{2, {"Portrait9x16", 540, 960}},
                      Run{3, {"Portrait9x16", 540, 960}}, Run{4, {"Tall19x9", 540, 1170}},
                      Run{5, {"Tall19x9", 540, 1170}}, Run{6, {"Tablet4x3", 720, 960}},
                      Run{7, {"Tablet4x3", 720, 960}}),
    [](const auto& info) {
      return std::string(info.param.shape.name) + "Seed" + std::to_string(info.param.seed);
    });

namespace {
class TutorialUnderTheSettings : public PlaythroughRun {};
}  // namespace

// The settings opened in the middle of a hand step stand clear of the hand and its caption (the
// tutorial's overlay is drawn over everything else); closed, the step is there as it was and
// can be followed.
TEST_F(TutorialUnderTheSettings, TheHandStepsAsideWhileThePanelIsOpen) {
  Start(Profile::New);
  Play("click OnboardingClose\nwait 1.5");
  json d = Dump();
  ASSERT_EQ(d["tutorial"]["hand"]["mode"], "swipe");
  ASSERT_FALSE(d["tutorial"]["textBox"].is_null());
  const json hand = d["tutorial"]["hand"];

  Play("click SettingsButton\nwait 0.5");
  d = Dump();
  ASSERT_TRUE(Shown(d, "SettingsReturn"));
  EXPECT_TRUE(d["tutorial"]["textBox"].is_null()) << "the caption over the panel";
  ASSERT_NE(TutorialManager::s_Instance, nullptr);
  EXPECT_FALSE(TutorialManager::s_Instance->swipeImage->GetObject()->ActiveInHierarchy())
      << "the hand over the panel";

  Play("click SettingsReturn\nwait 0.5");
  d = Dump();
  EXPECT_FALSE(d["tutorial"]["textBox"].is_null()) << "the caption is back";
  EXPECT_TRUE(TutorialManager::s_Instance->swipeImage->GetObject()->ActiveInHierarchy());
  for (const char* key : {"mode", "from", "to"})
    EXPECT_EQ(d["tutorial"]["hand"][key], hand[key]) << "the same step";
  Play(DragLine(At(hand["from"]), At(hand["to"]), 0.5f) + "\nwait 1.5");
  EXPECT_EQ(Dump()["board"]["pieces"].size(), 1u) << "the ship went onto the board";
}
