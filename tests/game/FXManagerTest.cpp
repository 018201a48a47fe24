// The effects service built from its persistent-set template, in a real World stepped frame by
// frame: pools, reuse, damage numbers, deaths, the sprite effects and the camera binding.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Managers/Atlas.h"
#include "Managers/FXManager.h"
#include "Util/MouseHandler.h"
#include "content/art/GameArt.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "scenes/GameRuntime.h"
#include "scenes/SceneKit.h"

using engine::Color;
using engine::Object;
using engine::ParticleSystem;
using engine::Vec3;

namespace {

// Drives FXManager through its public effect calls and then reads its pools directly. A pooled
// copy counts as in use while its object is active and as free once it has switched itself off, so
// the tests follow an effect by stepping frames and checking that flag. The fixture loads a scene
// with a camera, instantiates the persistent set and takes the service from s_Instance. Effects
// run on frame time, so Seconds turns a duration into whole frames, and the checks fall between
// the phases of an animation.
class FXManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt = scenes::MakeGameRuntime();
    world = &rt->GetWorld();
    // Each scene has its own main camera, as the game's scenes do.
    world->RegisterScene("A",
                         [](engine::World& w) { scenes::AddMainCamera(w, 7, Color::Black()); });
    world->RegisterScene("B",
                         [](engine::World& w) { scenes::AddMainCamera(w, 5, Color::Black()); });
    // Loaded before the set is instantiated, so a main camera already exists for the service's
    // canvas to bind to.
    world->LoadSceneNow("A");
    Object* set = world->Instantiate(FXManagerTemplate);
    // Without this mark the set would go away with scene A, and the scene change test would lose
    // the service and its pools.
    set->MarkDontDestroyOnLoad();
    fx = FXManager::s_Instance;
    // A fatal failure in SetUp makes googletest skip the test body, so the tests can use fx
    // without checking it. No frame has run yet, so the service must register itself during
    // Instantiate.
    ASSERT_NE(fx, nullptr);
  }
  void TearDown() override { rt.reset(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      rt->StepFrame();
    }
  }
  // Adding 0.5 before the cast rounds to the nearest frame: a quotient of 41.9999 from float
  // division becomes 42 instead of being cut to 41.
  void Seconds(float s) { Step(int(s / engine::Time::kFrameTime + 0.5f)); }

  // Counts the copies in use by each object's own active flag. The lists may hold different
  // component types, hence the template.
  template <class T>
  static int Active(const std::vector<T*>& list) {
    int n = 0;
    for (T* i : list) n += i->GetObject()->ActiveSelf() ? 1 : 0;
    return n;
  }

  std::unique_ptr<engine::Runtime> rt;
  engine::World* world = nullptr;
  FXManager* fx = nullptr;
};

TEST_F(FXManagerTest, EveryTemplateGetsFiveSleepingCopiesUnderAContainerNamedAfterIt) {
  // Pairs each template with the size of its own list, so a pool filled from the wrong template or
  // left out shows up under that template's name.
  const std::vector<std::pair<const FXManager::FXTemplate*, size_t>> pools = {
      {&fx->_radarEffect, fx->_radarEffectList.size()},
      {&fx->_imageLabelEffect, fx->_imageLabelEffectList.size()},
      {&fx->_dustEffect, fx->_dustEffectList.size()},
      {&fx->_deathEffectCreature, fx->_deathEffectCreatureList.size()},
      {&fx->_deathEffectCreatureSpecial, fx->_deathEffectCreatureSpecialList.size()},
      {&fx->_deathEffectSkeleton, fx->_deathEffectSkeletonList.size()},
      {&fx->_deathEffectZombie, fx->_deathEffectZombieList.size()},
      {&fx->_fireFeedbackEffect, fx->_fireFeedbackEffectList.size()},
      {&fx->_laserFeedbackEffect, fx->_laserFeedbackEffectList.size()},
      {&fx->_spawnEffect, fx->_spawnEffectList.size()},
      {&fx->_fireSpawnEffect, fx->_fireSpawnEffectList.size()},
      {&fx->_sparkleEffect, fx->_sparkleEffectList.size()},
      {&fx->_goldEffect, fx->_goldEffectList.size()},
      {&fx->_coinEffect, fx->_coinEffectList.size()},
      {&fx->_buffDamage, fx->_buffDamageList.size()},
      {&fx->_heal, fx->_healList.size()},
      {&fx->_taunt, fx->_tauntList.size()},
      {&fx->_explosion, fx->_explosionList.size()},
      {&fx->_ligthning, fx->_ligthningList.size()},
      {&fx->_mouseFeedback, fx->_mouseFeedbackList.size()},
      {&fx->_damageFeedback, fx->_damageFeedbackList.size()},
      {&fx->_slash, fx->_slashList.size()},
      {&fx->_pierce, fx->_pierceList.size()},
  };
  for (const auto& [tmpl, size] : pools) {
    SCOPED_TRACE(tmpl->name);
    EXPECT_EQ(size, 5u);
    // The containers are keyed by template name; at() throws for a missing one, which fails the
    // test instead of adding an empty entry.
    Object* container = fx->_fxContainers.at(tmpl->name);
    EXPECT_EQ(container->Name(), tmpl->name);
    EXPECT_EQ(container->Parent(), fx->GetObject());
    ASSERT_EQ(container->Children().size(), 5u);
    for (Object* copy : container->Children()) EXPECT_FALSE(copy->ActiveSelf());
  }
  EXPECT_EQ(fx->ActiveCount(), 0);
}

TEST_F(FXManagerTest, ASixthSparkleMakesACopyAndFinishedBurstsAreReused) {
  // The first five calls use up the copies made at startup, and the sixth finds none free, so the
  // pool has to grow by one.
  for (int i = 0; i < 6; ++i) fx->SparkleFX({float(i), 0, 0});
  ASSERT_EQ(fx->_sparkleEffectList.size(), 6u);
  EXPECT_EQ(Active(fx->_sparkleEffectList), 6);
  // The bursts play where they were asked for and put themselves away when their particles die.
  EXPECT_EQ(fx->_sparkleEffectList[5]->GetObject()->Position(), (Vec3{5, 0, 0}));
  Step();
  EXPECT_GT(fx->_sparkleEffectList[0]->ParticleCount(), 0);
  // Long enough for the bursts to die out. The copies are switched off and not destroyed, so the
  // list keeps its six entries and the pointers stay usable.
  Seconds(1.5f);
  EXPECT_EQ(Active(fx->_sparkleEffectList), 0);

  // Free copies are taken in list order; the pool does not grow again.
  fx->SparkleFX({0, 2, 0});
  fx->SparkleFX({0, 3, 0});
  EXPECT_EQ(fx->_sparkleEffectList.size(), 6u);
  EXPECT_TRUE(fx->_sparkleEffectList[0]->GetObject()->ActiveSelf());
  EXPECT_TRUE(fx->_sparkleEffectList[1]->GetObject()->ActiveSelf());
  EXPECT_FALSE(fx->_sparkleEffectList[2]->GetObject()->ActiveSelf());
  Step();
  EXPECT_GT(fx->_sparkleEffectList[0]->ParticleCount(), 0);  // it plays again
}

TEST_F(FXManagerTest, DamageNumbersShowTenTimesTheAmountWithTheIconAndGradient) {
  struct Case {
    float damage;
    int sprite;
    const char* text;
  };
  // The text is the amount without its sign, times ten and rounded: -3.7 gives 37, and 0.25 gives
  // 2.5, shown as 3. A sprite of -1 means no icon; otherwise the icon tag goes in front of the
  // number.
  const Case cases[] = {
      {-3.7f, -1, "37"},
      {1.5f, -1, "15"},
      {0.25f, -1, "3"},  // halves away from zero, as "{0:0}" rounds
      {12.0f, 13, "<size=4><sprite=13 tint=1></size> 120"},
      {-0.8f, 12, "<size=4><sprite=12 tint=1></size> 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fx->DamageFX({0, 0, 0}, c.damage, Color{0.2f, 0.6f, 0.9f, 0.5f}, 1, c.sprite);
    engine::TextRenderer* label = nullptr;
    // No frame runs between the cases, so earlier numbers are still showing; matching the text as
    // well as the active flag finds the label of this case.
    for (engine::TextRenderer* t : fx->_damageFeedbackList)
      if (t->GetObject()->ActiveSelf() && t->text == c.text) label = t;
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->gradient);
    EXPECT_EQ(label->color, (Color{0.2f, 0.6f, 0.9f, 0.5f}));
    // The top of the gradient is the colour plus 0.5 per channel, capped at 1: red goes from 0.2
    // to 0.7, green from 0.6 to 1.1 and so to 1, and alpha from 0.5 to 1.
    EXPECT_NEAR(label->gradientTop.r, 0.7f, 1e-5f);
    EXPECT_EQ(label->gradientTop.g, 1);  // 1.1 clamped
    EXPECT_EQ(label->gradientTop.b, 1);
    EXPECT_EQ(label->gradientTop.a, 1);
  }
}

TEST_F(FXManagerTest, AZeroDamageShowsNothing) {
  // The valid icon index shows that the amount alone decides: an icon does not make a zero hit
  // visible.
  fx->DamageFX({0, 0, 0}, 0.0f, Color::White(), 1, 12);
  EXPECT_EQ(Active(fx->_damageFeedbackList), 0);
}

TEST_F(FXManagerTest, ADamageNumberGrowsRisesShrinksAndGoesBackToItsPool) {
  engine::Random::InitState(7);
  fx->DamageFX({1, 2, 0}, 3, Color::White(), 1.4f, -1);
  Object* label = nullptr;
  for (engine::TextRenderer* t : fx->_damageFeedbackList)
    if (t->GetObject()->ActiveSelf()) label = t->GetObject();
  ASSERT_NE(label, nullptr);
  const Vec3 start = label->Position();
  EXPECT_LE(Vec3::Distance(start, Vec3{1, 2.2f, 0}), 0.2001f);  // within 0.2 of 0.2 above
  // The number starts at scale zero and grows from there, so it is active but invisible until a
  // frame has run.
  EXPECT_EQ(label->localScale.x, 0);
  Seconds(0.5f);
  EXPECT_NEAR(label->localScale.x, 1.4f, 0.02f);
  Seconds(1.0f);
  // 1.5 seconds in, the height is measured from the requested point, 2 + 1 = 3, and not from the
  // random start, so the initial scatter does not change where a number comes to rest.
  EXPECT_NEAR(label->Position().y, 3.0f, 0.02f);    // risen to one unit above
  EXPECT_NEAR(label->Position().x, 1.0f, 0.2501f);  // drifted at most a quarter unit
  EXPECT_TRUE(label->ActiveSelf());
  // Brings the total to 2.05 seconds, past the shrinking, when the copy must be free again.
  Seconds(0.55f);
  EXPECT_FALSE(label->ActiveSelf());
}

// A volley on one spot: each number takes its own lane, so none comes to rest over another
// (labels are 0.4 units tall and about as wide), nor do the numbers of two units side by side;
// once the lanes are free again a number starts from the spot itself.
TEST_F(FXManagerTest, NumbersOnOneSpotTakeLanesAndNeverRestOnEachOther) {
  engine::Random::InitState(11);
  // Three numbers leave lanes free, six fill them and nine overflow them; nine also exceeds the
  // five copies made at startup, so the pool grows on the way.
  for (int volley : {3, 6, 9}) {
    SCOPED_TRACE(volley);
    for (int i = 0; i < volley; ++i) fx->DamageFX({1, 2, 0}, 1.5f, Color::White(), 1, -1);
    std::vector<Object*> labels;
    for (engine::TextRenderer* t : fx->_damageFeedbackList)
      if (t->GetObject()->ActiveSelf()) labels.push_back(t->GetObject());
    ASSERT_EQ(labels.size(), size_t(volley));
    Seconds(1.4f);  // risen and resting, not yet shrinking
    int apart = 0, pairs = 0;
    for (size_t a = 0; a < labels.size(); ++a)
      for (size_t b = a + 1; b < labels.size(); ++b) {
        const Vec3 p = labels[a]->Position(), q = labels[b]->Position();
        ++pairs;
        // A pair is apart if it is clear along one axis; numbers may share a height when they are
        // far enough apart sideways, and the other way round.
        apart += (std::fabs(p.x - q.x) >= 0.3f || std::fabs(p.y - q.y) >= 0.29f) ? 1 : 0;
      }
    // Six lanes: a seventh number shares the lane of the oldest, which has begun to rise.
    if (volley <= FXManager::k_damageLaneCount) {
      EXPECT_EQ(apart, pairs);
    } else {
      // Each number beyond the lanes may spoil one pair: nine numbers form 36 pairs, three of them
      // over the limit of six, so at least 33 pairs must be apart.
      EXPECT_GE(apart, pairs - (volley - FXManager::k_damageLaneCount));
    }
    // Lets the numbers shrink and return to the pool, so the next volley starts with free lanes
    // and the search for active labels finds its own numbers.
    Seconds(1.0f);
  }
  // Two units side by side, hit together: their numbers share the lanes and stay apart.
  fx->DamageFX({1, 2, 0}, 1.4f, Color::White(), 1, -1);
  // The units stand 0.4 apart and a number may drift a quarter unit sideways, so the two could
  // meet horizontally; the check below therefore asks for distance in height.
  fx->DamageFX({0.6f, 2, 0}, 1.4f, Color::White(), 1, -1);
  std::vector<Object*> pair;
  for (engine::TextRenderer* t : fx->_damageFeedbackList)
    if (t->GetObject()->ActiveSelf()) pair.push_back(t->GetObject());
  ASSERT_EQ(pair.size(), 2u);
  Seconds(1.4f);
  EXPECT_GE(std::fabs(pair[0]->Position().y - pair[1]->Position().y), 0.29f);
  Seconds(1.0f);

  fx->DamageFX({1, 2, 0}, 1.5f, Color::White(), 1, -1);
  for (engine::TextRenderer* t : fx->_damageFeedbackList) {
    if (t->GetObject()->ActiveSelf()) {
      EXPECT_LE(Vec3::Distance(t->GetObject()->Position(), Vec3{1, 2.2f, 0}), 0.2001f);
    }
  }
}

TEST_F(FXManagerTest, DeathsPlayTheirFamilysBurstAndBossesNone) {
  struct Case {
    EnemyType type;
    const std::vector<ParticleSystem*>* list;
  };
  // Creatures have separate pools for base and special deaths, while skeletons and zombies use one
  // pool for both. A null list marks a boss, for which nothing may play.
  const Case cases[] = {
      {EnemyType::CreatureBase, &fx->_deathEffectCreatureList},
      {EnemyType::CreatureSpecial, &fx->_deathEffectCreatureSpecialList},
      {EnemyType::SkeletonBase, &fx->_deathEffectSkeletonList},
      {EnemyType::SkeletonSpecial, &fx->_deathEffectSkeletonList},
      {EnemyType::ZombieBase, &fx->_deathEffectZombieList},
      {EnemyType::ZombieSpecial, &fx->_deathEffectZombieList},
      {EnemyType::CreatureBoss, nullptr},
      {EnemyType::SkeletonBoss, nullptr},
      {EnemyType::ZombieBoss, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.type));
    fx->DeathFX({2, 1, 0}, c.type);
    EXPECT_EQ(fx->ActiveCount(), c.list ? 1 : 0);
    if (c.list) {
      EXPECT_EQ(Active(*c.list), 1);
    }
    Seconds(2.0f);
    // Fatal on purpose: the count above covers the whole service, so a burst still playing here
    // would spoil the check of the next case.
    ASSERT_EQ(fx->ActiveCount(), 0);
  }
}

TEST_F(FXManagerTest, ExplosionAndLightningTakeTheirScale) {
  // Nothing has played yet in this test, so each call takes the first free copy and index 0 is the
  // one to inspect.
  fx->ExplosionFX({0, 0, 0}, 2.5f);
  fx->LightningFX({1, 0, 0}, 1.0f / 3.0f);
  EXPECT_EQ(fx->_explosionList[0]->GetObject()->localScale, (Vec3{2.5f, 2.5f, 2.5f}));
  EXPECT_FLOAT_EQ(fx->_ligthningList[0]->GetObject()->localScale.x, 1.0f / 3.0f);
}

TEST_F(FXManagerTest, TheSpriteEffectsFlyAndGoBackToTheirPoolsOnArrival) {
  engine::SpriteRef sprite = Atlas::GetSprite("UI", "icon_coin");
  fx->RadarEffectFX(sprite, {0, 0, 0}, {2, 4, 0});
  fx->ImageLabelEffectFX(sprite, {-1, 1, 0});
  engine::SpriteRenderer* radar = fx->_radarEffectList[0];
  engine::SpriteRenderer* label = fx->_imageLabelEffectList[0];
  EXPECT_EQ(radar->sprite, sprite);
  EXPECT_EQ(label->color, Color::White());
  // The checks follow one clock: the radar sprite is opaque at 0.2 seconds, still flying at 0.75
  // and back in its pool at its target by 0.85. The label outlasts it and is gone by 1.25, one
  // unit above its start.
  Seconds(0.2f);
  EXPECT_NEAR(radar->color.a, 1, 1e-4f);
  Seconds(0.55f);
  EXPECT_TRUE(radar->GetObject()->ActiveSelf());
  Seconds(0.1f);
  EXPECT_FALSE(radar->GetObject()->ActiveSelf());
  EXPECT_EQ(radar->GetObject()->Position(), (Vec3{2, 4, 0}));
  EXPECT_TRUE(label->GetObject()->ActiveSelf());
  Seconds(0.4f);
  EXPECT_FALSE(label->GetObject()->ActiveSelf());
  EXPECT_NEAR(label->GetObject()->Position().y, 2, 1e-4f);
}

TEST_F(FXManagerTest, ASecondServiceRemovesItselfAndTheFirstStays) {
  Object* second = world->Instantiate(FXManagerTemplate);
  EXPECT_EQ(FXManager::s_Instance, fx);
  // The duplicate is already dead when Instantiate returns, before a frame runs, so the two
  // services do not compete for an update.
  EXPECT_FALSE(second->Alive());
  Step();
  EXPECT_EQ(FXManager::s_Instance, fx);
  fx->SparkleFX({0, 0, 0});
  EXPECT_EQ(fx->ActiveCount(), 1);
}

TEST_F(FXManagerTest, ASceneChangeBindsTheCanvasToTheNewMainCamera) {
  ASSERT_NE(fx->canvas, nullptr);
  EXPECT_EQ(fx->canvas->WorldCamera(), engine::Camera::Main());
  EXPECT_EQ(fx->canvas->planeDistance, 1);
  world->LoadScene("B");
  // LoadScene is followed by frames, unlike the immediate LoadSceneNow in SetUp; two steps leave
  // room for the scene to change and for the canvas to be bound again.
  Step();
  Step();
  engine::Camera* after = engine::Camera::Main();
  ASSERT_NE(after, nullptr);
  // The size tells the cameras apart: scene A's has 7 and scene B's has 5, so a binding left on
  // the old camera cannot pass for the new one.
  ASSERT_EQ(after->orthographicSize, 5);  // scene B's camera
  ASSERT_NE(fx->canvas->WorldCamera(), nullptr);
  EXPECT_EQ(fx->canvas->WorldCamera(), after);
  EXPECT_EQ(fx->canvas->WorldCamera()->orthographicSize, 5);
  EXPECT_EQ(FXManager::s_Instance, fx);
  // The pools came through whole.
  EXPECT_EQ(fx->_sparkleEffectList.size(), 5u);
}

TEST_F(FXManagerTest, APressShowsTheRippleUnderThePointer) {
  world->Create("MouseHandler")->AddComponent<MouseHandler>();
  Step();
  engine::Camera* cam = engine::Camera::Main();
  const Vec3 where{1.5f, -2.0f, 0};
  // The press is queued in screen coordinates and takes effect in the next step. The point is
  // converted there and back through the same camera, so the ripple must land on it within a small
  // tolerance.
  engine::Input::QueuePress(cam->WorldToScreenPoint(where));
  Step();
  ASSERT_EQ(Active(fx->_mouseFeedbackList), 1);
  const Vec3 p = fx->_mouseFeedbackList[0]->GetObject()->Position();
  EXPECT_NEAR(p.x, where.x, 0.02f);
  EXPECT_NEAR(p.y, where.y, 0.02f);
  // The ripple must lie in the z = 0 plane, whatever depth the camera has.
  EXPECT_EQ(p.z, 0);
  engine::Input::QueueRelease(cam->WorldToScreenPoint(where));
  Seconds(1.0f);
  EXPECT_EQ(Active(fx->_mouseFeedbackList), 0);
}

}  // namespace
