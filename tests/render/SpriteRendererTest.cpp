// Sprites drawn through the real renderer into an off-screen target: placement, flips, sorting,
// the material parameters and masks.
#include "RenderTestKit.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using namespace rendertest;

namespace {

class SpriteTest : public RenderTest {
 protected:
  SpriteRenderer* Add(SpriteRef sprite, Vec3 pos, Object* parent = nullptr) {
    Object* o = world.Create("sprite", parent);
    o->SetPosition(pos);
    return o->AddComponent<SpriteRenderer>(std::move(sprite));
  }
};

TEST_F(SpriteTest, RedSpriteLandsWhereTheCameraSays) {
  cameraObject->SetPosition({1, 0, -10});
  Add(Solid(10, 10, {255, 0, 0, 255}), {2, 1, 0});  // one unit square
  Draw();
  // Camera at x = 1: the sprite's centre (2, 1) is at pixel (60, 60); it spans 55..64.
  EXPECT_TRUE(IsRed(At(56, 60))) << Str(At(56, 60));
  EXPECT_TRUE(IsRed(At(63, 56))) << Str(At(63, 56));
  EXPECT_TRUE(IsBlack(At(53, 60))) << Str(At(53, 60));
  EXPECT_TRUE(IsBlack(At(66, 60))) << Str(At(66, 60));
  EXPECT_TRUE(IsBlack(At(60, 66))) << Str(At(60, 66));
  EXPECT_TRUE(IsBlack(At(60, 53))) << Str(At(60, 53));
  EXPECT_EQ(CountWhere(IsRed), 100);
}

TEST_F(SpriteTest, InactiveOrDisabledSpritesAreNotDrawn) {
  auto* a = Add(Solid(10, 10, {255, 0, 0, 255}), {-2, 0, 0});
  auto* b = Add(Solid(10, 10, {255, 0, 0, 255}), {2, 0, 0});
  a->GetObject()->SetActive(false);
  b->SetEnabled(false);
  Draw();
  EXPECT_EQ(CountWhere(IsRed), 0);
  a->GetObject()->SetActive(true);
  Draw();
  EXPECT_EQ(CountWhere(IsRed), 100);
}

TEST_F(SpriteTest, FlipsMirrorThePicture) {
  // Left half red, right half blue; top half of the blue side green.
  auto sprite = MakeSprite(20, 20, [](int x, int y) -> Rgba {
    if (x < 10) return {255, 0, 0, 255};
    return y < 10 ? Rgba{0, 255, 0, 255} : Rgba{0, 0, 255, 255};
  });
  struct Case {
    bool flipX, flipY;
    bool redLeft, greenTop;
  } cases[] = {{false, false, true, true},
               {true, false, false, true},
               {false, true, true, false},
               {true, true, false, false}};
  auto* r = Add(sprite, {0, 0, 0});
  for (const Case& c : cases) {
    r->flipX = c.flipX;
    r->flipY = c.flipY;
    Draw();
    SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
    // The sprite covers pixels 40..59 both ways.
    EXPECT_EQ(IsRed(At(42, 50)), c.redLeft) << Str(At(42, 50));
    EXPECT_EQ(IsRed(At(57, 50)), !c.redLeft) << Str(At(57, 50));
    int blueSideX = c.redLeft ? 57 : 42;
    EXPECT_EQ(IsGreen(At(blueSideX, 57)), c.greenTop) << Str(At(blueSideX, 57));
    EXPECT_EQ(IsBlue(At(blueSideX, 42)), c.greenTop) << Str(At(blueSideX, 42));
  }
}

TEST_F(SpriteTest, ScaleAndRotationOfTheObjectApply) {
  auto* r = Add(Solid(10, 10, {255, 0, 0, 255}), {0, 0, 0});
  r->GetObject()->localScale = {3, 1, 1};
  Draw();
  EXPECT_TRUE(IsRed(At(36, 50)));
  EXPECT_TRUE(IsBlack(At(50, 57)));
  r->GetObject()->localRotation = 90;  // now three units tall, one wide
  Draw();
  EXPECT_TRUE(IsBlack(At(36, 50)));
  EXPECT_TRUE(IsRed(At(50, 63)));
}

// Which of two overlapping sprites ends on top.
TEST_F(SpriteTest, LayersOrdersAndCreationDecideOverlap) {
  struct Case {
    const char* redLayer;
    int redOrder;
    const char* blueLayer;
    int blueOrder;
    bool redOnTop;
  } cases[] = {
      {"Default", 0, "Default", 0, false},   // tie: the later created (blue) on top
      {"Default", 1, "Default", 0, true},    // order in layer
      {"Default", -5, "Default", -6, true},  // negative orders
      {"Ships", -100, "Board", 100, true},   // the layer wins over any order
      {"Background", 50, "Default", 0, false},   {"Overlay", 0, "FX", 0, true},
      {"NoSuchLayer", 0, "Background", 0, true},  // unknown means Default
  };
  // The engine knows only "Default"; a game defines its table, back to front.
  EXPECT_EQ(SortingLayer::All(), std::vector<std::string>{"Default"});
  SortingLayer::Define({"Background", "Default", "Board", "Ships", "FX", "Overlay"});
  EXPECT_EQ(SortingLayer::DefaultIndex(), 1);
  auto* red = Add(Solid(10, 10, {255, 0, 0, 255}), {0, 0, 0});
  auto* blue = Add(Solid(10, 10, {0, 0, 255, 255}), {0, 0, 0});
  for (const Case& c : cases) {
    red->SetSortingLayer(c.redLayer);
    red->sortingOrder = c.redOrder;
    blue->SetSortingLayer(c.blueLayer);
    blue->sortingOrder = c.blueOrder;
    Draw();
    SCOPED_TRACE(testing::Message()
                 << c.redLayer << "/" << c.redOrder << " vs " << c.blueLayer << "/" << c.blueOrder);
    EXPECT_EQ(IsRed(At(50, 50)), c.redOnTop) << Str(At(50, 50));
    EXPECT_EQ(IsBlue(At(50, 50)), !c.redOnTop) << Str(At(50, 50));
  }
}

TEST_F(SpriteTest, SortingGroupSortsItsSubtreeAsOneUnit) {
  // A ship: hull (order 0) and flag (order 1) in a group at order 5; a wave outside at order 3
  // must not slip between them, whatever the members' own orders.
  Object* ship = world.Create("ship");
  auto* group = ship->AddComponent<SortingGroup>();
  group->sortingOrder = 5;
  auto* hull = Add(Solid(30, 30, {255, 0, 0, 255}), {0, 0, 0}, ship);
  hull->sortingOrder = -100;
  auto* flag = Add(Solid(10, 10, {0, 255, 0, 255}), {0, 0, 0}, ship);
  flag->sortingOrder = -99;
  auto* wave = Add(Solid(20, 20, {0, 0, 255, 255}), {0, 0, 0});
  wave->sortingOrder = 3;
  Draw();
  EXPECT_TRUE(IsGreen(At(50, 50))) << Str(At(50, 50));  // flag over hull inside the group
  EXPECT_TRUE(IsRed(At(43, 50))) << Str(At(43, 50));    // the whole ship over the wave
  // Lowering the group below the wave puts the whole ship under it.
  group->sortingOrder = 2;
  Draw();
  EXPECT_TRUE(IsBlue(At(50, 50))) << Str(At(50, 50));
  EXPECT_TRUE(IsRed(At(38, 50))) << Str(At(38, 50));
  // Swapping the members' orders swaps them inside the group only.
  group->sortingOrder = 5;
  flag->sortingOrder = -101;
  Draw();
  EXPECT_TRUE(IsRed(At(50, 50))) << Str(At(50, 50));
  // A disabled group no longer groups: members sort by their own orders again.
  group->SetEnabled(false);
  Draw();
  EXPECT_TRUE(IsBlue(At(50, 50))) << Str(At(50, 50));
}

TEST_F(SpriteTest, NestedSortingGroups) {
  Object* outer = world.Create("outer");
  outer->AddComponent<SortingGroup>()->sortingOrder = 1;
  Object* inner = world.Create("inner", outer);
  inner->AddComponent<SortingGroup>()->sortingOrder = -1;
  auto* innerSprite = Add(Solid(10, 10, {255, 0, 0, 255}), {0, 0, 0}, inner);
  innerSprite->sortingOrder = 50;
  auto* outerSprite = Add(Solid(20, 20, {0, 255, 0, 255}), {0, 0, 0}, outer);
  outerSprite->sortingOrder = 0;
  auto* outside = Add(Solid(30, 30, {0, 0, 255, 255}), {0, 0, 0});
  outside->sortingOrder = 0;
  Draw();
  // Inside outer: the inner group (-1) under the outer's sprite (0); all of it over `outside`.
  EXPECT_TRUE(IsGreen(At(50, 50))) << Str(At(50, 50));
  EXPECT_TRUE(IsGreen(At(42, 50))) << Str(At(42, 50));
  EXPECT_TRUE(IsBlue(At(37, 50))) << Str(At(37, 50));
}

TEST_F(SpriteTest, AlphaParameterMultipliesAlpha) {
  auto* r = Add(Solid(10, 10, {255, 255, 255, 255}), {0, 0, 0});
  r->SetFloat("_Alpha", 0.5f);
  EXPECT_FLOAT_EQ(r->GetFloat("_Alpha"), 0.5f);
  Draw();
  Rgba c = At(50, 50);
  EXPECT_NEAR(c.r, 128, 3) << Str(c);
  r->color = Color(1, 1, 1, 0.5f);  // colour alpha and "_Alpha" multiply
  Draw();
  EXPECT_NEAR(At(50, 50).r, 64, 3) << Str(At(50, 50));
  r->SetFloat("_Alpha", 0);
  Draw();
  EXPECT_TRUE(IsBlack(At(50, 50)));
}

TEST_F(SpriteTest, HitEffectTurnsTheSilhouetteWhiteAndLeavesTransparencyAlone) {
  camera->backgroundColor = Color::Hex(0x204060);
  // A 20 px sprite: an opaque dark-red 10 px square in the middle, transparent around it.
  auto sprite = MakeSprite(20, 20, [](int x, int y) -> Rgba {
    bool inside = x >= 5 && x < 15 && y >= 5 && y < 15;
    return inside ? Rgba{120, 10, 10, 255} : Rgba{0, 0, 0, 0};
  });
  auto* r = Add(sprite, {0, 0, 0});
  Draw();
  Rgba before = At(50, 50);
  EXPECT_NEAR(before.r, 120, 2);
  r->SetFloat("_HitEffectBlend", 1);
  Draw();
  EXPECT_TRUE(IsWhite(At(50, 50))) << Str(At(50, 50));
  EXPECT_TRUE(IsWhite(At(46, 53))) << Str(At(46, 53));
  Rgba outside = At(42, 42);  // inside the sprite's rectangle, but transparent
  EXPECT_NEAR(outside.r, 0x20, 2) << Str(outside);
  EXPECT_NEAR(outside.g, 0x40, 2) << Str(outside);
  EXPECT_NEAR(outside.b, 0x60, 2) << Str(outside);
  // A partial flash brightens every channel, not only the ones the sprite already has.
  r->SetFloat("_HitEffectBlend", 0.3f);
  Draw();
  Rgba half = At(50, 50);
  EXPECT_GT(half.g, 60) << Str(half);
  EXPECT_GT(half.b, 60) << Str(half);
  EXPECT_LT(half.g, 235) << Str(half);
}

TEST_F(SpriteTest, ClipUvRightCutsFromTheRight) {
  auto* r = Add(Solid(40, 10, {255, 0, 0, 255}), {0, 0, 0});  // pixels 30..69
  struct Case {
    float clip;
    int lastRedX;  // rightmost red column
  } cases[] = {{0, 69}, {0.5f, 49}, {0.75f, 39}, {1, -1}};
  for (const Case& c : cases) {
    r->SetFloat("_ClipUvRight", c.clip);
    Draw();
    SCOPED_TRACE(c.clip);
    int last = -1;
    for (int x = 0; x < 100; ++x)
      if (IsRed(At(x, 50))) last = x;
    EXPECT_NEAR(last, c.lastRedX, 1);
    if (c.clip < 1) {
      EXPECT_TRUE(IsRed(At(31, 50)));  // the left end stays
    }
  }
}

TEST_F(SpriteTest, ClipUvRightShowsTheLeftPartOfThePictureNotASqueezedWhole) {
  // Left half red, right half blue: at 0.5 only red remains, at its own size.
  auto* r = Add(MakeSprite(40, 10,
                           [](int x, int) -> Rgba {
                             return x < 20 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
                           }),
                {0, 0, 0});
  r->SetFloat("_ClipUvRight", 0.5f);
  Draw();
  EXPECT_EQ(CountWhere(IsBlue), 0);
  EXPECT_NEAR(CountWhere(IsRed), 200, 20);
}

TEST_F(SpriteTest, OutlineRingsSurroundAndLineTheSilhouette) {
  // A 40 px opaque red square in a 60 px transparent sprite; 10 px per unit, so the ring is
  // about 2 px wide (0.05 units rounded up to the minimum).
  auto sprite = MakeSprite(60, 60, [](int x, int y) -> Rgba {
    bool inside = x >= 10 && x < 50 && y >= 10 && y < 50;
    return inside ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 0, 0};
  });
  auto* r = Add(sprite, {0, 0, 0});  // the square covers pixels 30..69
  r->outlineColor = Color(0, 1, 0);
  r->SetFloat("_OutlineAlpha", 1);
  Draw();
  EXPECT_TRUE(IsGreen(At(29, 50))) << Str(At(29, 50));  // just outside the left edge
  EXPECT_TRUE(IsGreen(At(70, 50))) << Str(At(70, 50));  // just outside the right edge
  EXPECT_TRUE(IsRed(At(31, 50))) << Str(At(31, 50));    // the picture itself is untouched
  EXPECT_TRUE(IsBlack(At(25, 50))) << Str(At(25, 50));  // the ring is thin
  r->SetFloat("_OutlineAlpha", 0);
  r->SetFloat("_InnerOutlineAlpha", 1);
  Draw();
  EXPECT_TRUE(IsBlack(At(29, 50))) << Str(At(29, 50));
  EXPECT_TRUE(IsGreen(At(30, 50))) << Str(At(30, 50));  // the inside edge
  EXPECT_TRUE(IsRed(At(50, 50))) << Str(At(50, 50));    // the middle keeps its colour
}

TEST_F(SpriteTest, SlicedSpriteKeepsItsBorders) {
  // A 30 px sprite with a 10 px blue frame and a red middle, sliced to 6 x 3 units.
  auto sprite = MakeSprite(30, 30, [](int x, int y) -> Rgba {
    bool frame = x < 10 || x >= 20 || y < 10 || y >= 20;
    return frame ? Rgba{0, 0, 255, 255} : Rgba{255, 0, 0, 255};
  });
  auto s = std::make_shared<Sprite>(*sprite);
  s->border[0] = s->border[1] = s->border[2] = s->border[3] = 10;
  auto* r = Add(s, {0, 0, 0});
  r->drawMode = SpriteRenderer::DrawMode::Sliced;
  r->size = {6, 3};  // pixels 20..79 by 35..64; the middle row is 45..54
  Draw();
  EXPECT_TRUE(IsBlue(At(22, 50))) << Str(At(22, 50));  // left border, 10 px wide
  EXPECT_TRUE(IsRed(At(32, 50))) << Str(At(32, 50));   // the stretched middle
  EXPECT_TRUE(IsRed(At(67, 50))) << Str(At(67, 50));
  EXPECT_TRUE(IsBlue(At(72, 50))) << Str(At(72, 50));
  EXPECT_TRUE(IsBlack(At(81, 50))) << Str(At(81, 50));
  EXPECT_TRUE(IsBlue(At(50, 37))) << Str(At(50, 37));  // bottom border, not stretched
  EXPECT_TRUE(IsBlue(At(50, 62))) << Str(At(50, 62));
  EXPECT_EQ(r->WorldBounds(), (Rect{-3, -1.5f, 6, 3}));
}

TEST_F(SpriteTest, MaskClipsInsideAndOutside) {
  // A 6 x 6 unit red picture and a 2 x 2 unit mask beside it under the same parent.
  Object* enemy = world.Create("enemy");
  auto* picture = Add(Solid(60, 60, {255, 0, 0, 255}), {0, 0, 0}, enemy);
  Object* maskObject = world.Create("mask", enemy);
  maskObject->SetPosition({1, 1, 0});
  maskObject->AddComponent<SpriteMask>()->sprite = Solid(20, 20, {255, 255, 255, 255});

  picture->maskInteraction = MaskInteraction::None;
  Draw();
  EXPECT_EQ(CountWhere(IsRed), 3600);

  picture->maskInteraction = MaskInteraction::VisibleInsideMask;
  Draw();
  EXPECT_EQ(CountWhere(IsRed), 400);  // the mask's 20 x 20 pixels
  EXPECT_TRUE(IsRed(At(60, 60)));
  EXPECT_TRUE(IsBlack(At(45, 45)));

  picture->maskInteraction = MaskInteraction::VisibleOutsideMask;
  Draw();
  EXPECT_EQ(CountWhere(IsRed), 3200);
  EXPECT_TRUE(IsBlack(At(60, 60)));
  EXPECT_TRUE(IsRed(At(45, 45)));

  // Without an active mask, inside shows nothing and outside shows everything.
  maskObject->SetActive(false);
  Draw();
  EXPECT_EQ(CountWhere(IsRed), 3600);
  picture->maskInteraction = MaskInteraction::VisibleInsideMask;
  Draw();
  EXPECT_EQ(CountWhere(IsRed), 0);
}

TEST_F(SpriteTest, MaskInAnotherBranchDoesNotApply) {
  Object* a = world.Create("a");
  Object* b = world.Create("b");
  auto* picture = Add(Solid(20, 20, {255, 0, 0, 255}), {0, 0, 0}, a);
  picture->maskInteraction = MaskInteraction::VisibleOutsideMask;
  world.Create("maskB", b)->AddComponent<SpriteMask>()->sprite =
      Solid(20, 20, {255, 255, 255, 255});
  Draw();
  EXPECT_EQ(CountWhere(IsRed), 400);
  // The nearest mask wins: one under the picture's own parent beats one higher up.
  Object* near = world.Create("near", a);
  near->SetPosition({-1, 0, 0});
  near->AddComponent<SpriteMask>()->sprite = Solid(10, 20, {255, 255, 255, 255});
  picture->maskInteraction = MaskInteraction::VisibleInsideMask;
  Draw();
  EXPECT_EQ(CountWhere(IsRed), 100);  // where the 10 x 20 mask overlaps the picture
  EXPECT_TRUE(IsRed(At(42, 50)));
  EXPECT_TRUE(IsBlack(At(55, 50)));
}

TEST(SpriteMaterial, UnknownParametersAreKeptButChangeNothing) {
  SpriteRenderer r;
  EXPECT_FLOAT_EQ(r.GetFloat("_Alpha"), 1);
  EXPECT_FLOAT_EQ(r.GetFloat("_HitEffectBlend"), 0);
  EXPECT_FLOAT_EQ(r.GetFloat("_Glow"), 0);
  r.SetFloat("_Glow", 2);
  EXPECT_FLOAT_EQ(r.GetFloat("_Glow"), 2);
}

}  // namespace
