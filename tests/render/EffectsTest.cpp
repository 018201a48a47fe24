// Particle systems and trails driven by real frames (World::Step) and drawn off-screen.
#include "RenderTestKit.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr float k_frame = Time::kFrameTime;

class EffectsTest : public RenderTest {
 protected:
  // A burst of `count` red squares of one unit that stand still for `lifetime` seconds.
  ParticleSystem* Burst(int count, float lifetime) {
    Object* o = world.Create("fx");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->bursts = {{0, count}};
    ps->startLifetime = {lifetime, lifetime};
    ps->startSpeed = {0, 0};
    ps->startSize = {1, 1};
    ps->sprite = Solid(10, 10, {255, 0, 0, 255});
    return ps;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(k_frame);
  }
};

TEST_F(EffectsTest, BurstLivesForItsLifetimeThenDisablesItsObject) {
  ParticleSystem* ps = Burst(12, 0.5f);
  ps->stopAction = ParticleSystem::StopAction::Disable;
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 12);
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_TRUE(ps->IsEmitting());  // its one-second cycle runs on
  Draw();
  EXPECT_TRUE(IsRed(At(50, 50)));
  Frames(13);  // 14 frames: 0.43 s after the burst
  EXPECT_EQ(ps->ParticleCount(), 12);
  Frames(3);  // 0.53 s
  EXPECT_EQ(ps->ParticleCount(), 0);
  Frames(16);  // the cycle of one second ends: nothing left, so the object switches off
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_FALSE(ps->GetObject()->ActiveSelf());
  Draw();
  EXPECT_EQ(CountWhere(IsRed), 0);

  // Switching it on again replays it, as an effect pool does.
  ps->GetObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 12);
}

TEST_F(EffectsTest, StopClearAndPlay) {
  ParticleSystem* ps = Burst(5, 10);
  ps->looping = true;
  ps->rateOverTime = 30;
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 6);  // the burst and one from the rate
  ps->Stop();
  Frames(10);
  EXPECT_EQ(ps->ParticleCount(), 6);  // no more come, the live ones stay
  EXPECT_TRUE(ps->IsAlive());
  ps->Clear();
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 6);
  ps->Stop(true);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(EffectsTest, EmissionOverTimeAndLoopingBursts) {
  struct Case {
    const char* name;
    float duration;
    bool looping;
    float rate;
    std::vector<ParticleSystem::Burst> bursts;
    int frames;
    int expected;
  } cases[] = {
      {"rate over a second", 1, true, 30, {}, 30, 30},
      {"rate stops with the cycle", 0.5f, false, 30, {}, 30, 15},
      {"looping burst every half second", 0.5f, true, 0, {{0, 4}}, 20, 8},
      {"bursts later in the cycle", 1, false, 0, {{0.2f, 1}, {0.5f, 2}, {2.0f, 100}}, 20, 3},
      {"capacity caps a burst", 1, false, 0, {{0, 500}}, 1, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* ps = Burst(0, 100);
    ps->duration = c.duration;
    ps->looping = c.looping;
    ps->rateOverTime = c.rate;
    ps->bursts = c.bursts;
    ps->maxParticles = 40;
    Frames(c.frames);
    EXPECT_NEAR(ps->ParticleCount(), c.expected, 1);
    world.DestroyImmediate(ps->GetObject());
  }
}

TEST_F(EffectsTest, ParticlesMoveByShapeSpeedAndGravityInTheirSpace) {
  // A cone straight up at two units per second: after half a second the squares are one unit up.
  ParticleSystem* ps = Burst(3, 5);
  ps->shape = ParticleSystem::Shape::Cone;
  ps->coneAngle = 0;
  ps->coneDirection = 90;
  ps->startSpeed = {2, 2};
  Frames(1 + 15);
  Draw();
  EXPECT_TRUE(IsRed(AtWorld(0, 1))) << Str(AtWorld(0, 1));
  EXPECT_TRUE(IsBlack(AtWorld(0, -0.2f)));

  // Local particles follow their object; world particles stay where they were emitted.
  ps->startSpeed = {0, 0};
  ps->Stop(true);
  ps->Play();
  Frames(1);
  ps->GetObject()->SetPosition({3, 0, 0});
  Draw();
  EXPECT_TRUE(IsRed(AtWorld(3, 0)));
  EXPECT_TRUE(IsBlack(AtWorld(0, 0)));
  ps->simulationSpace = ParticleSystem::SimulationSpace::World;
  ps->Stop(true);
  ps->Play();
  Frames(1);
  ps->GetObject()->SetPosition({-3, 0, 0});
  Draw();
  EXPECT_TRUE(IsRed(AtWorld(3, 0)));
  EXPECT_TRUE(IsBlack(AtWorld(-3, 0)));

  // Gravity pulls them down: 8 units/s² for half a second is about one unit.
  ps->gravity = 8;
  ps->Stop(true);
  ps->Play();
  Frames(1 + 15);
  Draw();
  EXPECT_TRUE(IsRed(AtWorld(-3, -1))) << Str(AtWorld(-3, -1));
  EXPECT_TRUE(IsBlack(AtWorld(-3, 0.4f)));
}

TEST_F(EffectsTest, ScaleOfTheObjectEnlargesTheEffect) {
  ParticleSystem* ps = Burst(1, 5);
  ps->GetObject()->localScale = {3, 3, 3};
  Frames(1);
  Draw();
  EXPECT_NEAR(CountWhere(IsRed), 900, 70);  // a 3 x 3 unit square
}

TEST_F(EffectsTest, ColourAndSizeOverLifetime) {
  ParticleSystem* ps = Burst(1, 1);
  ps->sprite = Solid(10, 10, {255, 255, 255, 255});
  ps->SetColorOverLifetime(Color(1, 0, 0), Color(0, 0, 1, 1));
  ps->sizeStartMultiplier = 1;
  ps->sizeEndMultiplier = 3;
  Frames(1);
  Draw();
  EXPECT_TRUE(IsRed(At(50, 50)));
  int early = CountWhere([](Rgba c) { return c.r + c.g + c.b > 100; });
  Frames(27);  // 0.9 s of its 1 s
  Draw();
  Rgba late = At(50, 50);
  EXPECT_GT(late.b, 200) << Str(late);
  EXPECT_LT(late.r, 50) << Str(late);
  int lateCount = CountWhere([](Rgba c) { return c.r + c.g + c.b > 100; });
  EXPECT_GT(lateCount, early * 5);  // about 2.8 times as wide both ways
}

TEST_F(EffectsTest, UnscaledSystemsRunThroughAPause) {
  ParticleSystem* paused = Burst(1, 0.2f);
  ParticleSystem* running = Burst(1, 0.2f);
  running->useUnscaledTime = true;
  Frames(1);
  Time::timeScale = 0;
  Frames(10);
  EXPECT_EQ(paused->ParticleCount(), 1);
  EXPECT_EQ(running->ParticleCount(), 0);
  Time::timeScale = 1;
}

TEST_F(EffectsTest, DefaultDotIsSoftAndRound) {
  SpriteRef dot = ParticleSystem::DefaultSprite();
  ASSERT_TRUE(dot && dot->texture);
  const Image& img = dot->texture->GetImage();
  int n = img.width;
  EXPECT_GT(img.At(n / 2, n / 2)[3], 240);  // solid middle
  EXPECT_EQ(img.At(0, 0)[3], 0);            // clear corners
  int mid = img.At(n / 2, n / 4)[3];        // halfway out: partly covered
  EXPECT_GT(mid, 40);
  EXPECT_LT(mid, 240);
}

class TrailTest : public EffectsTest {
 protected:
  TrailRenderer* Trail() {
    Object* o = world.Create("shot");
    o->SetPosition({-3, 0, 0});
    auto* t = o->AddComponent<TrailRenderer>();
    t->time = 1;
    t->startWidth = t->endWidth = 0.6f;
    t->startColor = t->endColor = Color(1, 0, 0);
    t->minVertexDistance = 0.1f;
    return t;
  }
  // Moves the object to +3 over 12 frames.
  void Fly(TrailRenderer* t) {
    for (int i = 1; i <= 12; ++i) {
      t->GetObject()->SetPosition({-3 + 0.5f * i, 0, 0});
      world.Step(k_frame);
    }
  }
};

TEST_F(TrailTest, MovingObjectLeavesARibbonBehindIt) {
  TrailRenderer* t = Trail();
  world.Step(k_frame);
  Fly(t);
  Draw();
  for (float x : {-2.5f, -1.0f, 0.0f, 2.0f}) EXPECT_TRUE(IsRed(AtWorld(x, 0))) << x;
  EXPECT_TRUE(IsBlack(AtWorld(0, 0.6f)));  // 0.6 wide: nothing 0.6 above the path
  EXPECT_TRUE(IsBlack(AtWorld(3.5f, 0)));  // nothing ahead of the object
  EXPECT_TRUE(IsBlack(AtWorld(-3.5f, 0)));
}

TEST_F(TrailTest, PointsFadeAfterTheirTimeAndClearForgetsThem) {
  TrailRenderer* t = Trail();
  world.Step(k_frame);
  Fly(t);
  EXPECT_EQ(t->PointCount(), 13);
  Frames(40);  // standing still longer than the trail's time
  EXPECT_LE(t->PointCount(), 1);
  Draw();
  EXPECT_EQ(CountWhere(IsRed), 0);

  t->GetObject()->SetPosition({-3, 0, 0});
  world.Step(k_frame);
  Fly(t);
  t->Clear();
  Draw();
  EXPECT_EQ(CountWhere(IsRed), 0);  // no streak from the old path
  t->emitting = false;
  Fly(t);
  EXPECT_EQ(t->PointCount(), 0);
}

TEST_F(TrailTest, WidthAndColourRunFromStartAtTheObjectToEndAtTheTail) {
  TrailRenderer* t = Trail();
  t->time = 0.45f;  // the flight takes 0.4 s: the tail is nearly spent
  t->startWidth = 1.0f;
  t->endWidth = 0.2f;
  t->startColor = Color(1, 0, 0);
  t->endColor = Color(0, 0, 1);
  world.Step(k_frame);
  Fly(t);
  Draw();
  auto thickness = [&](float x) {
    int n = 0;
    for (int y = 0; y < 100; ++y) {
      Rgba c = At(int(camera->WorldToScreenPoint({x, 0, 0}).x), y);
      n += c.r + c.b > 150;
    }
    return n;
  };
  EXPECT_GT(thickness(2.5f), thickness(-2.5f) + 3);  // wide at the object, thin at the tail
  Rgba head = AtWorld(2.5f, 0), tail = AtWorld(-2.5f, 0);
  EXPECT_GT(head.r, head.b) << Str(head);
  EXPECT_GT(tail.b, tail.r) << Str(tail);
}

}  // namespace
