/*
 * Tests how a component pool fills itself from a template, hands out instances and grows when none
 * is free. The fixture puts the pool on an object at (2, 3) and gives it a template whose copies
 * are turned by 15. An instance counts as taken once the caller activates it and as free once it
 * is inactive, so the tests claim and release instances through SetActive alone.
 */
#include <gtest/gtest.h>

#include "Tools/Pool.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
struct Thing : Component {
  bool WantsUpdate() const override { return false; }
};

struct PoolFixture : ::testing::Test {
  World world;
  Pool<Thing>* pool = nullptr;
  void SetUp() override {
    Object* o = world.Create("PoolThing");
    o->localPosition = {2, 3, 0};
    pool = o->AddComponent<Pool<Thing>>();
    pool->Template = [](World& w, Object* parent) {
      Object* t = w.Create("thing", parent);
      t->localRotation = 15;
      t->AddComponent<Thing>();
      return t;
    };
  }
};
}  // namespace

// An empty pool yields null here rather than growing on demand, as a set-up pool does once all its
// instances are in use.
TEST_F(PoolFixture, RetrieveBeforeSetupGivesNothing) { EXPECT_EQ(pool->Retrieve(), nullptr); }

TEST_F(PoolFixture, SetupMakesInactiveNamedCopiesAtThePool) {
  pool->Setup(Pool<Thing>::k_InitialPoolCount);
  ASSERT_EQ(pool->poolObjects.size(), 30u);
  Object* first = pool->poolObjects[0]->GetObject();
  EXPECT_EQ(first->Name(), "Object[0]");
  EXPECT_EQ(pool->poolObjects[29]->GetObject()->Name(), "Object[29]");
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(first->Parent(), pool->GetObject());
  // The template sets no position, so the copy stands where the pool does, while its own turn of
  // 15 is kept.
  EXPECT_FLOAT_EQ(first->Position().x, 2);
  EXPECT_FLOAT_EQ(first->Rotation(), 15);
}

TEST_F(PoolFixture, ReusesFreeInstancesInCreationOrderAndGrowsWhenAllAreInUse) {
  pool->Setup(30);
  std::vector<Thing*> taken;
  for (int i = 0; i < 30; ++i) {
    Thing* t = pool->Retrieve();
    ASSERT_EQ(t, pool->poolObjects[size_t(i)]);
    EXPECT_FALSE(t->GetObject()->ActiveSelf());  // handed out inactive; the caller activates it
    t->GetObject()->SetActive(true);
    taken.push_back(t);
  }
  Thing* extra = pool->Retrieve();
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->GetObject()->Name(), "Object[30]");
  // Claimed as well, so that the fifth is the only free instance at the last Retrieve.
  extra->GetObject()->SetActive(true);
  // Freeing the fifth makes it the next one handed out.
  taken[4]->GetObject()->SetActive(false);
  EXPECT_EQ(pool->Retrieve(), taken[4]);
}

TEST_F(PoolFixture, AnInstanceHiddenOnlyByItsParentCountsAsFree) {
  pool->Setup(2);
  Thing* a = pool->Retrieve();
  a->GetObject()->SetActive(true);
  Object* holder = world.Create("ship");
  a->GetObject()->SetParent(holder, true);
  EXPECT_EQ(pool->Retrieve(), pool->poolObjects[1]);
  // The instance's own flag stays on, so only a check through its parents finds it free. Index 1
  // was never activated and is free too, but creation order puts this one first.
  holder->SetActive(false);
  EXPECT_EQ(pool->Retrieve(), a);
}
