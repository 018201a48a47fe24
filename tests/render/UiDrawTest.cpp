// Interface drawing through the real renderer into an off-screen target: image fills, nine-slice,
// aspect, group alpha, hierarchy and canvas order, masks, rotation and labels.
//
// The screen is 100 x 100 pixels and the canvas's reference resolution is the same, so one
// canvas unit is one pixel and canvas (0, 0) is pixel (50, 50).
#include <ostream>
#include <string>

#include "RenderTestKit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;
using namespace rendertest;

namespace {

class UiDraw : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    canvas = UiBuilder::AddCanvas(world, "Canvas");
    canvas->SetReferenceResolution({100, 100});
    root = canvas->GetObject();
  }
  UIImage* Image(Object* parent, Anchor anchor, Vec2 pos, Vec2 size, SpriteRef sprite,
                 Color color = Color::White()) {
    return UiBuilder::AddImage(parent, "Image", anchor, pos, size, std::move(sprite), color);
  }
  Canvas* canvas = nullptr;
  Object* root = nullptr;
};

struct Sample {
  int x, y;
  bool red;
};

struct FillCase {
  const char* name;
  UIImage::FillMethod method;
  int origin;
  float amount;
  bool clockwise;
  int expectedRed;  // pixels, give or take an edge
  Sample samples[3];
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

using M = UIImage::FillMethod;
const FillCase k_fillCases[] = {
    {"HorizontalLeftQuarter",
     M::Horizontal,
     UIImage::Left,
     0.25f,
     true,
     2500,
     {{10, 50, true}, {22, 90, true}, {30, 50, false}}},
    {"HorizontalRightQuarter",
     M::Horizontal,
     UIImage::Right,
     0.25f,
     true,
     2500,
     {{90, 50, true}, {78, 10, true}, {70, 50, false}}},
    {"VerticalBottomHalf",
     M::Vertical,
     UIImage::Bottom,
     0.5f,
     true,
     5000,
     {{50, 25, true}, {5, 45, true}, {50, 75, false}}},
    {"VerticalTopQuarter",
     M::Vertical,
     UIImage::Top,
     0.25f,
     true,
     2500,
     {{50, 90, true}, {50, 70, false}, {50, 20, false}}},
    // Clockwise from the bottom runs through the left side first.
    {"RadialFromBottomHalfClockwise",
     M::Radial360,
     UIImage::RadialBottom,
     0.5f,
     true,
     5000,
     {{25, 50, true}, {25, 90, true}, {75, 50, false}}},
    {"RadialFromBottomQuarterClockwise",
     M::Radial360,
     UIImage::RadialBottom,
     0.25f,
     true,
     2500,
     {{25, 25, true}, {25, 75, false}, {75, 25, false}}},
    {"RadialFromTopQuarterCounterClockwise",
     M::Radial360,
     UIImage::RadialTop,
     0.25f,
     false,
     2500,
     {{25, 75, true}, {75, 75, false}, {25, 25, false}}},
    {"RadialThreeQuarters",
     M::Radial360,
     UIImage::RadialBottom,
     0.75f,
     true,
     7500,
     {{75, 75, true}, {25, 25, true}, {75, 25, false}}},
    {"RadialEighthCutsACornerTriangle",
     M::Radial360,
     UIImage::RadialRight,
     0.125f,
     true,
     1250,
     {{90, 40, true}, {60, 10, false}, {90, 60, false}}},
    {"Empty",
     M::Horizontal,
     UIImage::Left,
     0.0f,
     true,
     0,
     {{10, 50, false}, {50, 50, false}, {90, 50, false}}},
};

class UiFillTable : public UiDraw, public ::testing::WithParamInterface<FillCase> {};

}  // namespace

TEST_P(UiFillTable, FilledImageDrawsItsShare) {
  const FillCase& c = GetParam();
  UIImage* image = Image(root, Anchor::Stretch, {0, 0}, {0, 0}, Solid(10, 10, {255, 0, 0, 255}));
  image->type = UIImage::Type::Filled;
  image->fillMethod = c.method;
  image->fillOrigin = c.origin;
  image->fillAmount = c.amount;
  image->fillClockwise = c.clockwise;
  Draw();
  EXPECT_NEAR(CountWhere(IsRed), c.expectedRed, 150);
  for (const Sample& s : c.samples)
    EXPECT_EQ(IsRed(At(s.x, s.y)), s.red) << s.x << "," << s.y << " " << Str(At(s.x, s.y));
}

INSTANTIATE_TEST_SUITE_P(Cases, UiFillTable, ::testing::ValuesIn(k_fillCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiDraw, FillShowsPartOfThePictureNotASqueezedWhole) {
  // Left half green, right half red: half a fill from the left shows only green.
  auto sprite = MakeSprite(20, 20, [](int x, int) -> Rgba {
    return x < 10 ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255};
  });
  UIImage* image = Image(root, Anchor::Stretch, {0, 0}, {0, 0}, sprite);
  image->type = UIImage::Type::Filled;
  image->fillAmount = 0.5f;
  Draw();
  EXPECT_EQ(CountWhere(IsRed), 0);
  EXPECT_NEAR(CountWhere(IsGreen), 5000, 150);
  // From the right: only red.
  image->fillOrigin = UIImage::Right;
  Draw();
  EXPECT_EQ(CountWhere(IsGreen), 0);
  EXPECT_NEAR(CountWhere(IsRed), 5000, 150);
}

TEST_F(UiDraw, SlicedImageKeepsItsBorders) {
  // 30 x 30 sprite at 100 pixels per unit: a 10-pixel red frame around a blue centre. One sprite
  // pixel is one canvas unit, here one screen pixel.
  auto sprite = MakeSprite(
      30, 30,
      [](int x, int y) -> Rgba {
        bool frame = x < 10 || x >= 20 || y < 10 || y >= 20;
        return frame ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
      },
      100);
  std::const_pointer_cast<Sprite>(sprite)->border[0] = 10;
  std::const_pointer_cast<Sprite>(sprite)->border[1] = 10;
  std::const_pointer_cast<Sprite>(sprite)->border[2] = 10;
  std::const_pointer_cast<Sprite>(sprite)->border[3] = 10;
  UIImage* image = Image(root, Anchor::Center, {0, 0}, {100, 60}, sprite);  // y 20..80

  // Stretched whole, the frame grows to a third of the width: pixel 15 is frame.
  Draw();
  EXPECT_TRUE(IsRed(At(15, 50))) << Str(At(15, 50));

  image->type = UIImage::Type::Sliced;
  Draw();
  EXPECT_TRUE(IsRed(At(4, 50))) << Str(At(4, 50));
  EXPECT_TRUE(IsBlue(At(15, 50))) << Str(At(15, 50));
  EXPECT_TRUE(IsBlue(At(50, 50))) << Str(At(50, 50));
  EXPECT_TRUE(IsBlue(At(50, 32))) << Str(At(50, 32));
  EXPECT_TRUE(IsRed(At(50, 75))) << Str(At(50, 75));
  EXPECT_TRUE(IsRed(At(50, 24))) << Str(At(50, 24));
  EXPECT_TRUE(IsRed(At(95, 50))) << Str(At(95, 50));

  image->fillCenter = false;
  Draw();
  EXPECT_TRUE(IsBlack(At(50, 50))) << Str(At(50, 50));
  EXPECT_TRUE(IsRed(At(95, 50))) << Str(At(95, 50));

  // A rectangle thinner than both borders shrinks them to fit rather than overlapping.
  image->GetRectTransform()->SetSizeDelta({100, 10});  // y 45..55
  Draw();
  EXPECT_TRUE(IsRed(At(50, 47))) << Str(At(50, 47));
  EXPECT_TRUE(IsBlack(At(50, 58))) << Str(At(50, 58));
}

TEST_F(UiDraw, PreserveAspectFitsInsideAtThePivot) {
  UIImage* image = Image(root, Anchor::Stretch, {0, 0}, {0, 0}, Solid(20, 10, {255, 0, 0, 255}));
  image->preserveAspect = true;
  Draw();
  EXPECT_TRUE(IsRed(At(50, 50)));
  EXPECT_TRUE(IsBlack(At(50, 10)));
  EXPECT_TRUE(IsBlack(At(50, 90)));
  EXPECT_NEAR(CountWhere(IsRed), 5000, 150);
  // A bottom pivot sits the picture on the bottom edge.
  image->GetRectTransform()->SetPivot({0.5f, 0});
  image->GetRectTransform()->SetAnchoredPosition({0, 0});
  Draw();
  EXPECT_TRUE(IsRed(At(50, 10)));
  EXPECT_TRUE(IsBlack(At(50, 90)));
}

TEST_F(UiDraw, CanvasGroupAlphaMultipliesEverythingBelow) {
  Object* panel =
      Image(root, Anchor::Stretch, {0, 0}, {0, 0}, nullptr, Color::Clear())->GetObject();
  Image(panel, Anchor::Left, {0, 0}, {50, 100}, nullptr, Color::White());
  Object* inner =
      UiBuilder::AddElement(panel, "Inner", Anchor::Right, {0, 0}, {50, 100})->GetObject();
  Image(inner, Anchor::Stretch, {0, 0}, {0, 0}, nullptr, Color::White());
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Draw();
  EXPECT_NEAR(At(25, 50).r, 128, 3);  // half
  EXPECT_NEAR(At(75, 50).r, 64, 3);   // nested: a quarter
  // The list carries the alpha (the picture's own colour untouched).
  const auto& items = renderer->InterfaceList().Items();
  ASSERT_FALSE(items.empty());
  EXPECT_FLOAT_EQ(items.back().colors[0].a, 0.25f);

  // Alpha 0 draws nothing at all.
  panel->GetComponent<CanvasGroup>()->alpha = 0;
  Draw();
  EXPECT_EQ(CountWhere([](Rgba c) { return !IsBlack(c); }), 0);
  EXPECT_TRUE(renderer->InterfaceList().Empty());
}

TEST_F(UiDraw, HierarchyOrderAndCanvasSortOrder) {
  Object* back = Image(root, Anchor::Stretch, {0, 0}, {0, 0}, nullptr, Color(0, 0, 1))->GetObject();
  Image(back, Anchor::Center, {0, 0}, {40, 40}, nullptr, Color(1, 0, 0));   // child over parent
  Image(root, Anchor::Center, {20, 0}, {20, 20}, nullptr, Color(0, 1, 0));  // later sibling
  Draw();
  EXPECT_TRUE(IsBlue(At(5, 5)));
  EXPECT_TRUE(IsRed(At(40, 50)));
  EXPECT_TRUE(IsGreen(At(70, 50)));

  // A canvas of higher sort order draws over one made later; a lower one stays under.
  Canvas* popup = UiBuilder::AddCanvas(world, "Popup", 3);
  popup->SetReferenceResolution({100, 100});
  Image(popup->GetObject(), Anchor::BottomLeft, {0, 0}, {30, 30}, nullptr, Color(1, 1, 1));
  canvas->SetSortOrder(5);
  Draw();
  EXPECT_TRUE(IsBlue(At(5, 5))) << Str(At(5, 5));
  canvas->SetSortOrder(0);
  Draw();
  EXPECT_TRUE(IsWhite(At(5, 5))) << Str(At(5, 5));
}

TEST_F(UiDraw, RectMaskClipsChildrenButNotItself) {
  Object* view =
      Image(root, Anchor::Center, {0, 0}, {40, 40}, nullptr, Color(0, 0, 1))->GetObject();
  view->AddComponent<RectMask>();
  Object* content =
      Image(view, Anchor::Center, {0, 0}, {200, 200}, nullptr, Color(1, 0, 0))->GetObject();
  Draw();
  EXPECT_TRUE(IsRed(At(50, 50)));
  EXPECT_TRUE(IsRed(At(32, 68)));
  EXPECT_TRUE(IsBlack(At(25, 50)));
  EXPECT_NEAR(CountWhere(IsRed), 1600, 90);
  // Nested masks intersect; a disabled mask clips nothing.
  Object* inner =
      UiBuilder::AddElement(view, "Inner", Anchor::Center, {20, 20}, {40, 40})->GetObject();
  inner->AddComponent<RectMask>();
  content->SetParent(inner, true);
  Draw();
  EXPECT_NEAR(CountWhere(IsRed), 400, 50);
  EXPECT_TRUE(IsRed(At(65, 65)));
  EXPECT_TRUE(IsBlue(At(35, 35)));
  view->GetComponent<RectMask>()->SetEnabled(false);
  inner->GetComponent<RectMask>()->SetEnabled(false);
  Draw();
  EXPECT_EQ(CountWhere(IsRed), 10000);
}

TEST_F(UiDraw, RotationAndScaleOfObjectsApply) {
  UIImage* bar = Image(root, Anchor::Center, {0, 0}, {80, 20}, nullptr, Color(1, 0, 0));
  bar->GetObject()->localRotation = 90;
  Draw();
  EXPECT_TRUE(IsRed(At(50, 85)));
  EXPECT_TRUE(IsBlack(At(85, 50)));
  bar->GetObject()->localRotation = 0;
  bar->GetObject()->localScale = {0.5f, 2, 1};
  Draw();
  EXPECT_TRUE(IsRed(At(50, 68)));
  EXPECT_TRUE(IsBlack(At(75, 50)));
}

TEST_F(UiDraw, LabelsDrawInsideTheirBoxAndFadeWithTheirColour) {
  UIText* label = UiBuilder::AddText(root, "Title", Anchor::Center, {0, 0}, {90, 40}, "FLEET", 30);
  Draw();
  auto lit = [](Rgba c) { return c.r > 128; };
  int inside = CountWhere(lit);
  if (inside == 0) GTEST_SKIP() << "no font on this machine";
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (y < 28 || y > 72 || x < 3 || x > 97) {
        ASSERT_FALSE(lit(At(x, y))) << x << "," << y;
      }

  // Tagged runs fade with the label too.
  label->text = "<color=red>FLEET</color>";
  Draw();
  EXPECT_GT(CountWhere(IsRed), 0);
  label->color.a = 0;
  Draw();
  EXPECT_EQ(CountWhere([](Rgba c) { return !IsBlack(c); }), 0);
}
