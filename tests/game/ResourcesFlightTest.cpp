// The reward flights service on real frames: its icon pool, bursts and their limits, single
// flights landing on the counter, and its canvas following the main camera across scenes.
#include <gtest/gtest.h>

#include <memory>

#include "Managers/Player.h"
#include "Managers/ResourcesManager.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "scenes/GameRuntime.h"
#include "scenes/SceneKit.h"

using namespace engine;

namespace {

class ResourcesFlightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt = scenes::MakeGameRuntime();
    world = &rt->GetWorld();
    // The size of 5, against 7 for the first camera, lets the scene-change test tell which camera
    // is the main one.
    world->RegisterScene("Other", [](World& w) { scenes::AddMainCamera(w, 5, Color::Black()); });
    scenes::AddMainCamera(*world, 7, Color::Black());
    Object* root = world->Instantiate(ResourcesManagerTemplate);
    // The service has to outlive the scene change in the last test, so its root is kept out of the
    // scene's clean-up.
    root->MarkDontDestroyOnLoad();
    service = root->GetComponent<ResourcesManager>();
    counter = world->Create("CoinCounter");
    counter->SetPosition({-3, 6, 0});
    Frames(1);  // the pool is made on the first frame
  }
  void TearDown() override { rt.reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(Time::kFrameTime);
  }
  // Adding 0.5 before the cut to int rounds to the nearest whole frame, so a quotient that falls
  // just short of a whole number does not lose one.
  void Seconds(float s) { Frames(int(s / Time::kFrameTime + 0.5f)); }

  // Owns the world, so the raw pointers below hold only until TearDown resets it.
  std::unique_ptr<engine::Runtime> rt;
  engine::World* world = nullptr;
  ResourcesManager* service = nullptr;
  Object* counter = nullptr;
};

TEST_F(ResourcesFlightTest, TheFirstFrameMakesFiftyInactiveIcons) {
  ASSERT_EQ(ResourcesManager::s_Instance, service);
  auto& pool = ResourcesManager::rewardPool;
  ASSERT_EQ(pool.size(), size_t(ResourcesManager::kPoolSize));
  for (size_t i = 0; i < pool.size(); ++i) {
    EXPECT_EQ(pool[i]->GetObject()->Name(), "poolable" + std::to_string(i));
    EXPECT_FALSE(pool[i]->GetObject()->ActiveSelf());
    EXPECT_EQ(pool[i]->GetObject()->Parent(), service->GetObject());
  }
}

TEST_F(ResourcesFlightTest, ASecondServiceRemovesItselfAndTheFirstStays) {
  Object* second = world->Instantiate(ResourcesManagerTemplate);
  // The flag is shared, so it can still be read after the second service is gone, when the object
  // pointer no longer can.
  std::shared_ptr<const bool> secondAlive = second->AliveFlag();  // outlives the object
  Frames(1);
  EXPECT_FALSE(*secondAlive);
  EXPECT_EQ(ResourcesManager::s_Instance, service);
  // The icon pool is static, so a second service that filled it before leaving would show up here
  // as a larger count.
  EXPECT_EQ(ResourcesManager::rewardPool.size(), size_t(ResourcesManager::kPoolSize));
}

TEST_F(ResourcesFlightTest, EveryIconSpringsOutThenLandsOnTheCounterAndFreesItself) {
  int landed = 0;
  const Vec3 from{1, -2, 0};
  // The callback runs once for each icon that lands, not once for the burst, so the count ends at
  // 10.
  service->ShowCoinResources(10, counter, from, 1, "", 0, [&] { ++landed; });
  Frames(1);
  UIImage* first = ResourcesManager::rewardPool.front();
  ASSERT_TRUE(first->GetObject()->ActiveSelf());
  EXPECT_EQ(first->sprite, service->CoinSprite);
  // Within the spread radius, plus the first frame of its spring-out.
  EXPECT_LE(Vec3::Distance(first->GetObject()->Position(), from),
            1.0f + ResourcesManager::k_springDistance);
  // The checks bracket the flight: nothing has landed after about 0.5 s, the front icon is down by
  // about 0.8 s, and the further second lets the later icons arrive.
  Seconds(0.5f);  // spring-out done, on its way to the counter
  EXPECT_EQ(landed, 0);
  Seconds(0.3f);
  EXPECT_GE(landed, 1);
  EXPECT_FALSE(first->GetObject()->ActiveSelf());
  // A landed icon is hidden but not moved back, so its position still shows where it came down.
  EXPECT_LT(Vec3::Distance(first->GetObject()->Position(), counter->Position()), 1e-3f);
  Seconds(1);
  EXPECT_EQ(landed, 10);
  EXPECT_EQ(service->ActiveIcons(), 0);
  EXPECT_EQ(service->PendingBursts(), 0);
}

TEST_F(ResourcesFlightTest, ABurstShowsAtMostFiftyIconsAndNothingForZero) {
  struct Case {
    int amount;
    int shown;
  };
  // The cases share one service. The 3 s wait lets a burst finish and free its icons, so the next
  // case again starts with all 50; the amount of 80 is cut to 50, and zero or a negative amount
  // starts no flight.
  for (Case c : {Case{80, 50}, Case{50, 50}, Case{3, 3}, Case{0, 0}, Case{-4, 0}}) {
    SCOPED_TRACE(c.amount);
    int landed = 0;
    service->ShowCoinResources(c.amount, counter, {0, -2, 0}, 1, "", 0, [&] { ++landed; });
    Seconds(3);
    EXPECT_EQ(landed, c.shown);
  }
}

TEST_F(ResourcesFlightTest, IconsThatAreNotFreeAreSkippedAndTheAmountIsUntouched) {
  // Forty-five icons are still in the air from an earlier reward.
  for (int i = 0; i < 45; ++i)
    ResourcesManager::rewardPool[size_t(i)]->GetObject()->SetActive(true);
  int landed = 0;
  service->ShowGemResources(10, counter, {0, 0, 0}, 0.5f, "", 0, [&] { ++landed; });
  Seconds(2);
  // The 45 icons were switched on directly, without a flight, so they stay busy and add no
  // landings. That leaves 50 - 45 = 5 icons for a reward of 10, and the other five are dropped
  // rather than queued.
  EXPECT_EQ(landed, 5);
}

TEST_F(ResourcesFlightTest, TheDelayHoldsTheBurstBack) {
  // With a delay of 0.5 s, the checks at about 0.4 s and 0.6 s fall on either side of the start.
  // No landing callback is passed, as it is optional.
  service->ShowCoinResources(4, counter, {0, 0, 0}, 1, "", 0.5f);
  Seconds(0.4f);
  EXPECT_EQ(service->ActiveIcons(), 0);
  Seconds(0.2f);
  EXPECT_GT(service->ActiveIcons(), 0);
}

TEST_F(ResourcesFlightTest, ACounterThatGoesAwayMidBurstLeavesTheIconsFlyingToWhereItWas) {
  int landed = 0;
  service->ShowCoinResources(20, counter, {0, 0, 0}, 1, "", 0, [&] { ++landed; });
  Frames(3);
  // Copied before the counter is destroyed, because the object must not be read afterwards.
  const Vec3 last = counter->Position();
  world->Destroy(counter);
  Seconds(2);
  // All 20 land although their target vanished after three frames, so neither the flights nor the
  // callbacks depend on the counter staying alive.
  EXPECT_EQ(landed, 20);
  EXPECT_EQ(service->ActiveIcons(), 0);
  int atCounter = 0;  // every icon used (some twice) came down where the counter was
  for (UIImage* icon : ResourcesManager::rewardPool)
    if (Vec3::Distance(icon->GetObject()->Position(), last) < 1e-3f) ++atCounter;
  // An icon that landed early can be used again in the same burst, so 20 landings may leave fewer
  // than 20 icons at the spot; 15 leaves room for five that flew twice.
  EXPECT_GE(atCounter, 15);
}

TEST_F(ResourcesFlightTest, TheCanvasFollowsTheMainCameraIntoTheNextScene) {
  EXPECT_EQ(service->Canvas->WorldCamera(), Camera::Main());
  world->LoadSceneNow("Other");
  ASSERT_NE(Camera::Main(), nullptr);
  // The size of 5 proves that the main camera is now the new scene's, so the canvas check below
  // cannot pass on the old one.
  EXPECT_FLOAT_EQ(Camera::Main()->orthographicSize, 5);
  EXPECT_EQ(service->Canvas->WorldCamera(), Camera::Main());
  EXPECT_EQ(ResourcesManager::s_Instance, service);
}

}  // namespace
