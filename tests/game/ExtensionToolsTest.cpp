// The shared helpers on real frames: random picks and shuffles, number labels counting on
// unscaled time through a pause, flat gradients and segment distances.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Util/ExtensionTools.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/GameRuntime.h"

using engine::Color;
using engine::Vec3;

namespace {

// Checks the ExtensionTools helpers in groups: random picks, shuffles, number labels, gradients
// and geometry. The random tests reseed the global generator and compare its next draw, which
// reveals whether a helper consumed numbers from it and how many. The label tests share a fixture
// holding a runtime, a canvas and one text, and move time forward by stepping the world, because a
// count writes its text during updates and not in the call that starts it. Iota builds lists whose
// values equal their indices, so a picked value also tells which position it came from.
std::vector<int> Iota(int n) {
  std::vector<int> v(n);
  for (int i = 0; i < n; ++i) v[i] = i;
  return v;
}

}  // namespace

TEST(ExtensionToolsRandomTake, EmptySourceOrNonPositiveCountTakesNothingAndDrawsNothing) {
  const std::vector<int> none;
  const std::vector<int> three{1, 2, 3};
  // The case points at its source instead of copying it, so both vectors have to outlive the loop.
  struct Case {
    const std::vector<int>* source;
    int count;
  };
  for (const Case& c : {Case{&none, 3}, Case{&three, 0}, Case{&three, -2}}) {
    engine::Random::InitState(42);
    const auto taken = ExtensionTools::RandomTake(*c.source, c.count);
    EXPECT_TRUE(taken.empty());
    // The global generator was not touched: its next draw is the first one after seeding.
    const uint32_t next = engine::Random::Global().NextU32();
    engine::Random::InitState(42);
    EXPECT_EQ(next, engine::Random::Global().NextU32());
  }
}

TEST(ExtensionToolsRandomTake, CountBeyondSizeTakesAllInRandomOrderWithOneDrawPerElement) {
  struct Ship {
    std::string name;
    bool operator==(const Ship&) const = default;
  };
  const std::vector<Ship> ships{{"a"}, {"b"}, {"c"}};
  const std::vector<Ship> before = ships;
  std::set<std::string> orders;
  // Fixed seeds keep the result repeatable, and forty of them are plenty to meet the six possible
  // orders of three elements.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::InitState(seed);
    const auto taken = ExtensionTools::RandomTake(ships, 5);
    ASSERT_EQ(taken.size(), 3u);
    std::string order;
    for (const Ship& s : taken) order += s.name;
    // Sorting the joined names shows that each ship was taken once: "cab" sorts to "abc", while a
    // repeated pick would give something like "aab".
    std::string sorted = order;
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, "abc");
    orders.insert(order);
    // Exactly three draws, the i-th in [i, 3): replaying them by hand lands on the same state.
    engine::Random::InitState(seed);
    for (int i = 0; i < 3; ++i) engine::Random::Range(i, 3);
    const uint32_t expected = engine::Random::Global().NextU32();
    // The draw above moved the generator on, so it is seeded again; the picks of this second call
    // are dropped, as only the state it leaves behind matters.
    engine::Random::InitState(seed);
    ExtensionTools::RandomTake(ships, 5);
    EXPECT_EQ(engine::Random::Global().NextU32(), expected);
  }
  EXPECT_EQ(ships, before);      // the caller's list is untouched
  EXPECT_EQ(orders.size(), 6u);  // every order of three shows up
}

TEST(ExtensionToolsRandomTake, PicksDistinctPositionsUniformlyAndKeepsEqualElements) {
  // Equal elements at different positions can both be taken.
  const std::vector<int> twins{7, 7};
  EXPECT_EQ(ExtensionTools::RandomTake(twins, 2), (std::vector<int>{7, 7}));

  // Each of 5 positions should be picked in about 2 of 5 draws of count 2.
  engine::Random::InitState(3);
  const std::vector<int> five = Iota(5);
  std::vector<int> hits(5, 0);
  const int rounds = 5000;
  for (int r = 0; r < rounds; ++r) {
    const auto taken = ExtensionTools::RandomTake(five, 2);
    ASSERT_EQ(taken.size(), 2u);
    // Values equal positions in this list, so two different values mean two different positions.
    ASSERT_NE(taken[0], taken[1]);
    for (int v : taken) ++hits[v];
  }
  // The expected share is 2 / 5 = 0.4. The tolerance of 0.03 allows 1850 to 2150 hits in 5000
  // rounds, more than four standard deviations either way, so an even picker passes comfortably
  // while a biased one does not.
  for (int h : hits) EXPECT_NEAR(h / double(rounds), 0.4, 0.03);
}

TEST(ExtensionToolsShuffle, EveryEnumerationDrawsANewOrderOfTheSameElements) {
  // Forty elements make it practically impossible for two independent shuffles to agree, so the
  // inequality checks below hold without a seed. With five elements, one run in 120 would fail by
  // chance.
  const std::vector<int> source = Iota(40);
  const auto shuffled = ExtensionTools::Shuffle(source);
  const std::vector<int> first = shuffled.ToList();
  const std::vector<int> second = shuffled.ToList();
  EXPECT_NE(first, second);
  EXPECT_NE(first, source);
  for (const auto* list : {&first, &second}) {
    std::vector<int> sorted = *list;
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, source);
  }
  // A copied list keeps its order; a range-for is one more enumeration.
  const std::vector<int> copy = first;
  EXPECT_EQ(copy, first);
  std::vector<int> looped;
  // The loop shuffles afresh and does not replay an earlier order, so code that needs a stable
  // order has to keep the result of ToList.
  for (int v : shuffled) looped.push_back(v);
  EXPECT_EQ(looped.size(), source.size());
  EXPECT_NE(looped, first);
}

TEST(ExtensionToolsShuffle, KeepsDuplicatesAndDoesNotUseTheGlobalGenerator) {
  const std::vector<std::string> source{"Swordman", "Swordman", "Bomber"};
  engine::Random::InitState(9);
  const auto list = ExtensionTools::Shuffle(source).ToList();
  EXPECT_EQ(std::ranges::count(list, "Swordman"), 2);
  EXPECT_EQ(std::ranges::count(list, "Bomber"), 1);
  // If Shuffle had drawn from the global generator, this would be a later number of seed 9's
  // sequence and would differ from the first one, drawn below.
  const uint32_t next = engine::Random::Global().NextU32();
  engine::Random::InitState(9);
  EXPECT_EQ(next, engine::Random::Global().NextU32());
}

TEST(ExtensionToolsShuffle, NothingIsDrawnUntilEnumeratedAndTheSourceMayGo) {
  // The vector is destroyed when the lambda returns, so the shuffle must own its elements; holding
  // a reference would make ToList read freed memory.
  auto make = [] {
    std::vector<int> temporary = Iota(5);
    return ExtensionTools::Shuffle(temporary);  // the source dies here
  };
  const auto shuffled = make();
  std::vector<int> list = shuffled.ToList();
  std::ranges::sort(list);
  EXPECT_EQ(list, Iota(5));
  EXPECT_TRUE(ExtensionTools::Shuffle(std::vector<int>{}).ToList().empty());
}

// Number labels on a real interface label, stepped by real frames.
class NumberLabelTest : public ::testing::Test {
 protected:
  // The runtime comes first because world, canvas and label are plain pointers into what it holds;
  // they must not be used after TearDown resets it.
  void SetUp() override {
    rt = scenes::MakeGameRuntime();
    world = &rt->GetWorld();
    canvas = engine::UiBuilder::AddCanvas(*world, "Canvas");
    label = engine::UiBuilder::AddText(canvas->GetObject(), "Coins", engine::Anchor::Center, {0, 0},
                                       {200, 80}, "");
  }
  void TearDown() override { rt.reset(); }
  // Steps frames and records the label's text after each.
  std::vector<std::string> Run(int frames) {
    // The first entry is the text after one step, not the text before it, so callers that read
    // front() or back() must ask for at least one frame.
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
      world->Step(engine::Time::kFrameTime);
      seen.push_back(label->text);
    }
    return seen;
  }

  std::unique_ptr<engine::Runtime> rt;
  engine::World* world = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::UIText* label = nullptr;
};

TEST_F(NumberLabelTest, CountsMonotonicallyFromTheShownNumberAndEndsExactly) {
  label->SetText("12");
  ExtensionTools::AnimateNumberLabel(40, label, 0.5f);
  EXPECT_EQ(label->text, "12");  // untouched until the first update
  const auto seen = Run(20);
  EXPECT_EQ(seen.back(), "40");
  // Starting from the shown 12 also checks the first frame: a count that began at 0 would fail at
  // once.
  int last = 12;
  bool between = false;
  for (const std::string& s : seen) {
    const int v = std::stoi(s);
    EXPECT_GE(v, last);
    // At least one value strictly between the ends is required, otherwise a jump straight from 12
    // to 40 would pass as counting.
    between |= v > 12 && v < 40;
    last = v;
  }
  EXPECT_TRUE(between);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);  // discarded at its end
}

TEST_F(NumberLabelTest, TextThatIsNotAPlainNumberShowsTheTargetThroughout) {
  struct Case {
    const char* text;
    bool parses;
    int from;
  };
  // Surrounding spaces and a leading sign are accepted if the value fits an int, so 2147483647
  // parses and 2147483648 does not. The smallest int is written as a subtraction because the
  // literal 2147483648 is itself too large for an int.
  const Case cases[] = {
      {"  -12 ", true, -12},
      {"+7", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"1,200", false, 0},
      {"x3", false, 0},
      {"", false, 0},
      {"<b>5</b>", false, 0},
      {"- 5", false, 0},
      {"2147483648", false, 0},
      {"+", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Drops whatever count the previous case left behind, so it cannot write to the label that the
    // cases share.
    engine::Tweens::Reset();
    label->SetText(c.text);
    ExtensionTools::AnimateNumberLabel(100, label, 0.3f);
    const auto seen = Run(10);
    if (c.parses) {
      EXPECT_NE(seen.front(), "100");  // the first update is still on its way from `from`
      EXPECT_EQ(seen.back(), "100");
    } else {
      for (const std::string& s : seen) EXPECT_EQ(s, "100");
    }
  }
}

TEST_F(NumberLabelTest, EqualEndsWriteTheValueOnEveryUpdateAndNegativesKeepTheirSign) {
  // The label starts empty, so reading "5" after the first frame proves that a count with no
  // distance to cover still writes.
  ExtensionTools::AnimateNumberLabel(5, 5, label, 0.2f);
  for (const std::string& s : Run(6)) EXPECT_EQ(s, "5");
  ExtensionTools::AnimateNumberLabel(0, -1234567, label, 0.2f);
  EXPECT_EQ(Run(8).back(), "-1234567");
}

TEST_F(NumberLabelTest, KeepsCountingThroughAPauseAndWhileHidden) {
  engine::Tweens::PauseAll();
  engine::Time::timeScale = 0;
  // The third obstacle after paused tweens and a time scale of zero: the label's own object is
  // switched off, and its text must still reach 30.
  label->GetObject()->SetActive(false);
  ExtensionTools::AnimateNumberLabel(0, 30, label, 0.5f);
  EXPECT_EQ(Run(20).back(), "30");
  engine::Tweens::PlayAll();
}

TEST_F(NumberLabelTest, ALaterCallDoesNotStopTheEarlierOne) {
  const engine::Tween first = ExtensionTools::AnimateNumberLabel(0, 10, label, 1.0f);
  Run(3);
  // Starting a count does not replace a running one. Both write to the label until they end, so
  // the text finally rests on 10, the target of the longer count, although 50 was asked for later.
  const engine::Tween second = ExtensionTools::AnimateNumberLabel(0, 50, label, 0.2f);
  EXPECT_TRUE(first.IsActive());
  Run(10);
  EXPECT_FALSE(second.IsActive());
  EXPECT_TRUE(first.IsActive());
  // The earlier, longer count writes last.
  EXPECT_EQ(Run(30).back(), "10");
}

TEST_F(NumberLabelTest, ADestroyedLabelIsNeverWrittenAndANullOneStartsNothing) {
  ExtensionTools::AnimateNumberLabel(0, 10, label, 0.5f);
  world->Destroy(label->GetObject());
  // Would write to freed memory if the count still wrote (caught under ASan).
  for (int i = 0; i < 20; ++i) world->Step(engine::Time::kFrameTime);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
  // Both overloads accept a null label and return a handle that is not active, so callers may
  // query the result without checking the label first.
  EXPECT_FALSE(ExtensionTools::AnimateNumberLabel(0, 10, nullptr, 0.5f).IsActive());
  EXPECT_FALSE(ExtensionTools::AnimateNumberLabel(10, nullptr, 0.5f).IsActive());
}

TEST(ExtensionToolsGradient, FlatBandsOfEqualWidth) {
  EXPECT_FALSE(ExtensionTools::CreateFlatGradient({}).has_value());
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 0.5f}, blue{0, 0, 1, 1};
  const auto g = ExtensionTools::CreateFlatGradient({red, green, blue});
  ASSERT_TRUE(g.has_value());
  EXPECT_EQ(g->mode, ExtensionTools::Gradient::Mode::Fixed);
  ASSERT_EQ(g->colorKeys.size(), 3u);
  ASSERT_EQ(g->alphaKeys.size(), 3u);
  // Key i of n sits at (i + 1) / n, the right edge of its band: 1/3, 2/3 and 1 for three colours.
  const float times[] = {0.333333f, 0.666667f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(g->colorKeys[i].time, times[i], 1e-5f);
    EXPECT_EQ(g->alphaKeys[i].time, g->colorKeys[i].time);
  }
  EXPECT_EQ(g->alphaKeys[1].alpha, 0.5f);
  struct Probe {
    float t;
    Color expected;
  };
  // The probe at exactly 1/3 expects red, so a band includes its right edge. Green's alpha of 0.5
  // is part of the comparison, which covers the alpha keys too.
  for (const Probe& p : {Probe{0, red}, Probe{0.2f, red}, Probe{1.0f / 3, red}, Probe{0.5f, green},
                         Probe{0.9f, blue}, Probe{1, blue}}) {
    SCOPED_TRACE(p.t);
    EXPECT_EQ(g->Evaluate(p.t), p.expected);
  }
}

TEST(ExtensionToolsGeometry, DistanceToSegmentAndMidPoint) {
  struct Case {
    Vec3 point, a, b;
    float distance;
  };
  const Case cases[] = {
      {{3, 4, 0}, {0, 0, 0}, {0, 0, 0}, 5},   // a == b: distance to a
      {{5, 0, 0}, {0, 0, 0}, {2, 0, 0}, 3},   // beyond b on the line: to b
      {{-1, 0, 0}, {0, 0, 0}, {2, 0, 0}, 1},  // before a: to a
      {{1, 2, 0}, {0, 0, 0}, {2, 0, 0}, 2},   // beside the middle: perpendicular
      {{1, 0, 3}, {0, 0, 0}, {2, 0, 0}, 3},   // in 3D
      {{1, 0, 0}, {0, 0, 0}, {2, 0, 0}, 0},   // on the segment
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ExtensionTools::DistancePointToSegment(c.point, c.a, c.b), c.distance, 1e-6f);
  // Averages by component: (1 + 3) / 2 = 2, (2 - 2) / 2 = 0 and (3 + 4) / 2 = 3.5.
  EXPECT_EQ(ExtensionTools::GetMidPoint({1, 2, 3}, {3, -2, 4}), (Vec3{2, 0, 3.5f}));
}
