// The inventory strip's row layout and its sideways scroller, on a real scene: pieces bought into
// the strip, real pointer events on the strip, real frames.
#include <cmath>

#include "InventoryFixture.h"

using engine::Vec3;

namespace {

constexpr float k_eps = 1e-4f;

class LayoutTest : public InventoryFixture {
 protected:
  void SetUp() override {
    InventoryFixture::SetUp();
    Build();
  }
  float LocalX(const Piece* p) const { return p->GetObject()->localPosition.x; }
  // A point on the strip's scroll area, clear of the pieces (below the row).
  Vec3 StripPoint(float x) const { return parts.holder->Position() + Vec3{x, -0.9f, 0}; }
  float ContentX() const { return parts.strip->localPosition.x; }
};

TEST_F(LayoutTest, FootprintMetricsCountColumnsAndCentreThem) {
  struct Case {
    PieceType type;
    int width;
    float centre;
  };
  // One column, two (wide, L-shaped, tall-and-wide) and three columns.
  const Case cases[] = {
      {PieceType::Swordman, 1, 0},     {PieceType::basic_ship_1, 2, 0},
      {PieceType::basic_ship_2, 2, 0}, {PieceType::sniper_ship, 2, 0},
      {PieceType::gold_ship, 3, 1},    {PieceType::stealth_ship, 3, 1},
  };
  for (const Case& c : cases) {
    Piece* p = Buy(c.type);
    int width = -1;
    float centre = -1;
    ASSERT_TRUE(SpriteHorizontalLayout2D::TryGetFootprintMetrics(p, width, centre));
    EXPECT_EQ(width, c.width) << ToString(c.type);
    EXPECT_FLOAT_EQ(centre, c.centre) << ToString(c.type);
  }
  // A footprint that does not start at column 0, and one with no cells at all.
  Piece* odd = Buy(PieceType::Swordman);
  odd->Footprint = {{1, 0}, {2, 0}, {2, 1}};
  int width = 0;
  float centre = 0;
  ASSERT_TRUE(SpriteHorizontalLayout2D::TryGetFootprintMetrics(odd, width, centre));
  EXPECT_EQ(width, 2);
  EXPECT_FLOAT_EQ(centre, 1.0f);
  odd->Footprint.clear();
  EXPECT_FALSE(SpriteHorizontalLayout2D::TryGetFootprintMetrics(odd, width, centre));
  EXPECT_FALSE(SpriteHorizontalLayout2D::TryGetFootprintMetrics(nullptr, width, centre));
}

TEST_F(LayoutTest, WidthsOneTwoOneGiveGapSixTenthsAndACentredRow) {
  Piece* a = Buy(PieceType::Swordman);
  Piece* b = Buy(PieceType::basic_ship_1);
  Piece* c = Buy(PieceType::Rifleman);
  Seconds(0.5f);
  // 4 columns: gap 0.6; sum = 3 x 0.6 + 4 x 0.702 = 4.608; the row starts at -(4.608 - 0.6) / 2.
  EXPECT_NEAR(LocalX(a), -2.004f + 0.5f, k_eps);
  EXPECT_NEAR(LocalX(b), -2.004f + 1.302f + 1.0f, k_eps);
  EXPECT_NEAR(LocalX(c), -2.004f + 1.302f + 2.004f + 0.5f, k_eps);
  EXPECT_NEAR(parts.layout->Width, 2.604f, k_eps);
  for (Piece* p : {a, b, c}) {
    EXPECT_FLOAT_EQ(p->GetObject()->localPosition.y, parts.layout->rowY);  // the strip's middle
    EXPECT_EQ(p->GetObject()->Parent(), parts.strip);
  }
}

TEST_F(LayoutTest, ElevenColumnsLeaveNoGap) {
  std::vector<Piece*> row;
  for (int i = 0; i < 11; ++i) row.push_back(Buy(PieceType::Swordman));
  Seconds(1.0f);
  // Pitch 0.702 exactly: 11 x 0.702 = 7.722, the row starts at -3.861.
  for (size_t i = 0; i < row.size(); ++i)
    EXPECT_NEAR(LocalX(row[i]), -3.861f + 0.702f * float(i) + 0.5f, k_eps) << i;
  EXPECT_NEAR(parts.layout->Width, 3.861f, k_eps);
}

TEST_F(LayoutTest, AlignmentSetsWhereTheRowStarts) {
  struct Case {
    SpriteHorizontalLayout2D::Alignment alignment;
    float start, width;
  };
  // Three one-column pieces: gap 0.7, sum 3 x 1.402 = 4.206.
  const Case cases[] = {{SpriteHorizontalLayout2D::Alignment::Left, 0, 4.206f},
                        {SpriteHorizontalLayout2D::Alignment::Center, -1.753f, 2.453f},
                        {SpriteHorizontalLayout2D::Alignment::Right, -3.506f, 0.7f}};
  std::vector<Piece*> row{Buy(PieceType::Swordman), Buy(PieceType::Swordman),
                          Buy(PieceType::Swordman)};
  for (const Case& c : cases) {
    parts.layout->alignment = c.alignment;
    parts.layout->Rebuild();
    Seconds(0.5f);
    for (size_t i = 0; i < row.size(); ++i)
      EXPECT_NEAR(LocalX(row[i]), c.start + 1.402f * float(i) + 0.5f, k_eps)
          << int(c.alignment) << " item " << i;
    EXPECT_NEAR(parts.layout->Width, c.width, k_eps) << int(c.alignment);
  }
}

TEST_F(LayoutTest, AnEmptyRowHasNoWidthAndARebuildRecentresTheRow) {
  parts.layout->Rebuild();
  EXPECT_FLOAT_EQ(parts.layout->Width, 0);
  Piece* p = Buy(PieceType::Swordman);
  parts.strip->localPosition = {1.2f, 0.3f, 0};
  parts.layout->Rebuild();
  EXPECT_EQ(parts.strip->localPosition, Vec3(0, 0, 0));
  inv->RemovePiece(p);
  parts.layout->Rebuild();
  EXPECT_FLOAT_EQ(parts.layout->Width, 0);
}

// A rebuild while the previous one's staggered moves are still waiting (a piece taken out of
// the strip just after a purchase) must leave every piece where the new rebuild puts it.
TEST_F(LayoutTest, ALaterRebuildWinsOverMovesStillWaiting) {
  std::vector<Piece*> row;
  for (int i = 0; i < 6; ++i) row.push_back(Buy(PieceType::Swordman));
  Step();
  inv->RemovePiece(row.front());
  world->Destroy(row.front()->GetObject());
  parts.layout->Rebuild();
  Seconds(1.0f);
  // Five one-column pieces: gap 0.5, pitch 1.202, the row starts at -2.755.
  for (size_t i = 1; i < row.size(); ++i)
    EXPECT_NEAR(LocalX(row[i]), -2.755f + 1.202f * float(i - 1) + 0.5f, k_eps) << i;
}

// ---- Scrolling.

TEST_F(LayoutTest, ARowScrollsOnlyWhenWiderThanTheViewAndWithinItsBounds) {
  struct Case {
    float width;      // the row's Width
    float dragBy;     // world units the finger travels
    float expectedX;  // where the content ends while still held
  };
  const Case cases[] = {
      {3.4f, -2.0f, 0},      // fits: never scrolls
      {5.0f, -3.0f, -1.5f},  // clamped at -(5.0 - 3.5)
      {5.0f, 3.0f, 1.5f},
      {5.0f, -0.8f, -0.8f},  // inside the bounds the row follows the finger
  };
  for (const Case& c : cases) {
    parts.strip->localPosition = {0, 0, 0};
    parts.layout->Width = c.width;
    Press(StripPoint(0));
    MoveTo(StripPoint(c.dragBy), 10);
    EXPECT_TRUE(c.width < 3.5f ? !parts.scroller->Dragging() : parts.scroller->Dragging());
    EXPECT_NEAR(ContentX(), c.expectedX, 1e-3f) << c.width << " by " << c.dragBy;
    Release();
    Seconds(4.0f);
  }
}

TEST_F(LayoutTest, AReleasedRowWaitsOneSecondThenDriftsBackToTheCentre) {
  parts.layout->Width = 5.0f;
  Press(StripPoint(0));
  MoveTo(StripPoint(-3.0f), 10);
  Step(3);  // the finger rests: no speed left
  Release();
  Seconds(0.8f);
  EXPECT_NEAR(ContentX(), -1.5f, 1e-3f);
  Seconds(0.5f);
  EXPECT_GT(ContentX(), -1.5f);
  Seconds(3.0f);
  EXPECT_NEAR(ContentX(), 0, 0.01f);
}

TEST_F(LayoutTest, AFlungRowCoastsOnThenStillReturnsToTheCentre) {
  parts.layout->Width = 6.0f;  // bounds +/-2.5
  Press(StripPoint(0));
  MoveTo(StripPoint(0.9f), 3);  // fast: 0.3 units a frame, 9 units a second
  Release();
  const float atRelease = ContentX();
  Seconds(0.3f);
  const float coasted = ContentX();
  EXPECT_GT(coasted, atRelease + 0.5f);  // the row keeps moving after the finger left
  EXPECT_LE(coasted, 2.5f);
  Seconds(5.0f);
  EXPECT_NEAR(ContentX(), 0, 0.01f);
}

TEST_F(LayoutTest, APressOnAPieceLiftsThePieceInsteadOfScrolling) {
  std::vector<Piece*> row;
  for (int i = 0; i < 12; ++i) row.push_back(Buy(PieceType::Swordman));
  Seconds(1.0f);
  ASSERT_GT(parts.layout->Width, SpriteScrollRect2D::k_fitWidth);
  Piece* picked = row[5];
  Press(Handle(picked));
  MoveTo(Handle(picked) + Vec3{-1.0f, 0.3f, 0}, 8);
  EXPECT_TRUE(picked->PieceDrag->Dragging());
  EXPECT_FALSE(parts.scroller->Dragging());
  EXPECT_NEAR(ContentX(), 0, 1e-4f);
  Release();
  Seconds(0.5f);
}

}  // namespace
