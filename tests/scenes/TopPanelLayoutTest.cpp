#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "Managers/GameManager.h"
#include "engine/backend/GameViewport.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

Rect ScreenRectOf(Object* o, const char* name) {
  // (the name only for the failure message)
  EXPECT_NE(o, nullptr) << name;
  Rect r{0, 0, 0, 0};
  if (o) {
    EXPECT_TRUE(o->GetComponent<RectTransform>()->ScreenRect(r)) << name;
  }
  return r;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

// The battle's top panel at every screen shape, fresh and after live resizes: the wave bar runs
// between the coin box and the ammunition box without touching either, and the battle speed
// button stands inside the panel clear of both boxes and the wave bar.
TEST_F(GameSceneFixture, TheTopPanelsBoxesAndWaveBarNeverOverlap) {
  Open(540, 960);
  ASSERT_NE(GameManager::s_Instance, nullptr);
  Object* ammoBox = GameManager::s_Instance->AmmoParent;
  ASSERT_NE(ammoBox, nullptr);
  ammoBox->SetActive(true);  // shown in combat
  struct Size {
    int w, h;
  };
  for (Size s : {Size{540, 960}, Size{540, 1170}, Size{720, 960}, Size{1080, 2340},
                 Size{1080, 2400}, Size{1280, 720}, Size{540, 960}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    const GameViewport fit = GameViewport::Fit(s.w, s.h);
    Screen::SetSize(fit.width, fit.height);
    Step(2);
    const Rect panel = ScreenRectOf(world->Find("TopPanel"), "TopPanel");
    const Rect coins = ScreenRectOf(world->Find("CoinCounter"), "CoinCounter");
    const Rect ammo = ScreenRectOf(ammoBox, "AmmoCounter");
    const Rect bar = ScreenRectOf(world->Find("WaveSlider"), "WaveSlider");
    const Rect speed = ScreenRectOf(world->Find("SpeedButton"), "SpeedButton");
    EXPECT_GT(bar.width, 0.2f * float(Screen::width));
    for (const Rect* r : {&coins, &ammo, &bar, &speed}) {
      EXPECT_GE(r->x, panel.x - 0.5f);
      EXPECT_LE(r->x + r->width, panel.x + panel.width + 0.5f);
    }
    EXPECT_FALSE(Overlap(bar, coins));
    EXPECT_FALSE(Overlap(bar, ammo));
    EXPECT_FALSE(Overlap(speed, coins));
    EXPECT_FALSE(Overlap(speed, ammo));
    EXPECT_FALSE(Overlap(speed, bar));
  }
}
