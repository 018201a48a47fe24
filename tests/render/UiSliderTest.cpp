// Sliders: the fill rectangle follows the value in every direction, values are kept in range,
// listeners hear real changes only, and only an interactable slider follows the pointer.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"

using namespace engine;
using uitest::ScreenRectOf;

namespace {

struct FillCase {
  const char* name;
  SliderDirection direction;
  float value;
  Rect expected;  // screen pixels of the fill
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

// A horizontal bar of 400 x 40 units covers pixels x 170..370, y 470..490; a vertical one of
// 40 x 400 covers x 260..280, y 380..580.
const FillCase k_fillCases[] = {
    {"LeftToRightQuarter", SliderDirection::LeftToRight, 0.25f, {170, 470, 50, 20}},
    {"RightToLeftQuarter", SliderDirection::RightToLeft, 0.25f, {320, 470, 50, 20}},
    {"BottomToTopHalf", SliderDirection::BottomToTop, 0.5f, {260, 380, 20, 100}},
    {"TopToBottomQuarter", SliderDirection::TopToBottom, 0.25f, {260, 530, 20, 50}},
    {"EmptyHasNoWidth", SliderDirection::LeftToRight, 0.0f, {170, 470, 0, 20}},
    {"AboveMaxIsFull", SliderDirection::LeftToRight, 7.0f, {170, 470, 200, 20}},
    {"BelowMinIsEmpty", SliderDirection::RightToLeft, -1.0f, {370, 470, 0, 20}},
};

class SliderFillTable : public uitest::UiScene, public ::testing::WithParamInterface<FillCase> {};

void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.width, want.width, 0.01f);
  EXPECT_NEAR(got.height, want.height, 0.01f);
}

}  // namespace

TEST_P(SliderFillTable, FillFollowsValue) {
  const FillCase& c = GetParam();
  bool vertical =
      c.direction == SliderDirection::BottomToTop || c.direction == SliderDirection::TopToBottom;
  Vec2 size = vertical ? Vec2{40, 400} : Vec2{400, 40};
  Slider* bar = UiBuilder::AddProgressBar(root, "WaveBar", Anchor::Center, {0, 0}, size, nullptr,
                                          Color::Black(), nullptr, Color::White());
  bar->SetDirection(c.direction);
  bar->SetValue(c.value);
  ExpectRect(ScreenRectOf(bar->FillRect()->GetObject()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderFillTable, ::testing::ValuesIn(k_fillCases),
                         [](const auto& info) { return std::string(info.param.name); });

using SliderScene = uitest::UiScene;

TEST_F(SliderScene, RangeWholeNumbersAndListeners) {
  Slider* bar = UiBuilder::AddProgressBar(root, "Loading", Anchor::Center, {0, 0}, {400, 40},
                                          nullptr, Color::Black(), nullptr, Color::White());
  std::vector<float> heard;
  bar->AddListener([&heard](float v) { heard.push_back(v); });

  bar->SetRange(0, 10);
  bar->SetWholeNumbers(true);
  bar->SetValue(3.6f);
  EXPECT_EQ(bar->Value(), 4);
  EXPECT_FLOAT_EQ(bar->NormalizedValue(), 0.4f);
  bar->SetValue(4.2f);  // rounds to the same value: no news
  bar->SetValueWithoutNotify(9);
  EXPECT_EQ(bar->Value(), 9);
  EXPECT_EQ(heard, (std::vector<float>{4}));
  ExpectRect(ScreenRectOf(bar->FillRect()->GetObject()), {170, 470, 180, 20});

  // A narrower range clamps the value and says so; an empty range reads as empty.
  bar->SetRange(0, 5);
  EXPECT_EQ(bar->Value(), 5);
  EXPECT_EQ(heard.back(), 5);
  bar->SetRange(2, 2);
  EXPECT_EQ(bar->Value(), 2);
  EXPECT_EQ(bar->NormalizedValue(), 0);
  ExpectRect(ScreenRectOf(bar->FillRect()->GetObject()), {170, 470, 0, 20});
}

TEST_F(SliderScene, OnlyAnInteractableSliderFollowsThePointer) {
  Slider* bar = UiBuilder::AddProgressBar(root, "Volume", Anchor::Center, {0, 0}, {400, 40},
                                          nullptr, Color::Black(), nullptr, Color::White());
  EXPECT_FALSE(bar->interactable);  // progress bars by default
  Press({320, 480});
  Release({320, 480});
  EXPECT_EQ(bar->Value(), 0);

  bar->interactable = true;
  Press({320, 480});  // three quarters along
  EXPECT_FLOAT_EQ(bar->Value(), 0.75f);
  Move({190, 700});  // dragging keeps following along the bar, even off it
  EXPECT_FLOAT_EQ(bar->Value(), 0.1f);
  Move({100, 700});
  EXPECT_EQ(bar->Value(), 0);
  Release({100, 700});
  Move({300, 480});  // released: no longer follows
  EXPECT_EQ(bar->Value(), 0);
}
