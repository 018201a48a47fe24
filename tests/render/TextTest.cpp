// Rich text: the tag parser, layout and drawing of world labels through the real font engine.
#include <algorithm>

#include "RenderTestKit.h"
#include "engine/render/RichText.h"
#include "engine/render/TextEngine.h"
#include "engine/render/TextRenderer.h"

using namespace engine;
using namespace rendertest;

namespace {

std::string Describe(std::string_view text, const std::vector<RichSpan>& spans) {
  std::string out;
  for (const RichSpan& s : spans) {
    if (!out.empty()) out += "|";
    switch (s.kind) {
      case RichSpan::Kind::LineBreak:
        out += "\\n";
        break;
      case RichSpan::Kind::Sprite:
        out += s.spriteIndex >= 0 ? "sprite" + std::to_string(s.spriteIndex)
                                  : "sprite:" + std::string(text.substr(s.start, s.length));
        if (s.tint) out += "+tint";
        break;
      case RichSpan::Kind::Text:
        out += std::string(text.substr(s.start, s.length));
        break;
    }
  }
  return out;
}

TEST(RichText, SplitsTextAtTagsAndKeepsUnknownTagsAsText) {
  struct Case {
    const char* text;
    const char* spans;
  } cases[] = {
      {"plain", "plain"},
      {"a<color=green>b</color>c", "a|b|c"},
      {"<sprite=2> 37", "sprite2| 37"},
      {"<size=4><sprite=0 tint=1></size> 12", "sprite0+tint| 12"},
      {"<sprite name=\"coin\">x", "sprite:coin|x"},
      {"one\ntwo", "one|\\n|two"},
      {"one\\ntwo", "one|\\n|two"},
      {"<b>bold</b>", "<b>bold</b>"},      // unknown tags stay as text
      {"<color=nope>x", "<color=nope>x"},  // bad colour
      {"<size=abc>x", "<size=abc>x"},      // bad number
      {"<sprite=-1>x", "<sprite=-1>x"},    // bad index
      {"a < b > c", "a < b > c"},          // comparisons are not tags
      {"x<color=red", "x<color=red"},      // unterminated
      {"<<color=red>x", "<|x"},            // a stray bracket before a tag
      {"</color></size>x", "x"},           // closing tags with nothing open vanish
      {"", ""},
  };
  std::vector<RichSpan> spans;
  for (const Case& c : cases) {
    RichText::Parse(c.text, 10, spans);
    EXPECT_EQ(Describe(c.text, spans), c.spans) << c.text;
  }
}

TEST(RichText, ColoursAndSizesNestAndPop) {
  std::vector<RichSpan> spans;
  std::string_view text =
      "a<color=#FF000080>b<color=green>c</color>d</color>e<size=50%>f<size=3>g</size>h</size>i";
  RichText::Parse(text, 10, spans);
  ASSERT_EQ(Describe(text, spans), "a|b|c|d|e|f|g|h|i");
  EXPECT_FALSE(spans[0].colorSet);
  EXPECT_TRUE(spans[1].colorSet);
  EXPECT_NEAR(spans[1].color.r, 1, 1e-6);
  EXPECT_NEAR(spans[1].color.a, 128 / 255.0, 1e-6);
  EXPECT_EQ(spans[2].color, Color(0, 1, 0));
  EXPECT_NEAR(spans[3].color.a, 128 / 255.0, 1e-6);  // back to the outer colour
  EXPECT_FALSE(spans[4].colorSet);
  EXPECT_FLOAT_EQ(spans[5].size, 5);  // 50% of the label's 10
  EXPECT_FLOAT_EQ(spans[6].size, 3);
  EXPECT_FLOAT_EQ(spans[7].size, 5);
  EXPECT_FLOAT_EQ(spans[8].size, 10);
}

TEST(RichText, ParsesColourValues) {
  struct Case {
    const char* value;
    bool ok;
    Color color;
  } cases[] = {
      {"red", true, Color(1, 0, 0)},
      {"GREEN", true, Color(0, 1, 0)},
      {"#000000", true, Color(0, 0, 0)},
      {"#FFFFFF80", true, Color(1, 1, 1, 128 / 255.0f)},
      {"\"#0000FF\"", true, Color(0, 0, 1)},
      {"#12345", false, {}},
      {"#GG0000", false, {}},
      {"purple", false, {}},
  };
  for (const Case& c : cases) {
    Color out;
    EXPECT_EQ(RichText::ParseColor(c.value, out), c.ok) << c.value;
    if (c.ok) {
      EXPECT_EQ(out, c.color) << c.value;
    }
  }
}

class TextTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_FALSE(TextEngine::FontPath().empty()) << "no font on this machine";
  }
  TextRenderer* Label(const std::string& text, float size = 3) {
    Object* o = world.Create("label");
    auto* t = o->AddComponent<TextRenderer>();
    t->text = text;
    t->fontSize = size;
    return t;
  }
  // Columns and rows holding any pixel that passes `pred`: x0, x1, y0, y1 (-1 when none).
  std::array<int, 4> Extent(const std::function<bool(Rgba)>& pred) const {
    std::array<int, 4> e{-1, -1, -1, -1};
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        if (!pred(At(x, y))) continue;
        if (e[0] < 0 || x < e[0]) e[0] = x;
        if (x > e[1]) e[1] = x;
        if (e[2] < 0 || y < e[2]) e[2] = y;
        if (y > e[3]) e[3] = y;
      }
    return e;
  }
};

TEST_F(TextTest, ColourTagColoursItsLetters) {
  Label("<color=green>HI</color>");
  Draw();
  EXPECT_GT(CountWhere(IsGreen), 40);
  EXPECT_EQ(CountWhere(IsRed), 0);
  EXPECT_EQ(CountWhere(IsWhite), 0);  // the label's own white is replaced
}

TEST_F(TextTest, SpriteTagDrawsTheIconInlineAtLineHeight) {
  auto* t = Label("I<sprite=0>I");
  t->sprites.push_back(Solid(8, 8, {0, 0, 255, 255}));
  Draw();
  auto blue = Extent(IsBlue);
  ASSERT_GE(blue[0], 0) << "no icon drawn";
  int height = blue[3] - blue[2] + 1;
  EXPECT_GT(height, 20);  // about the 30 px line, not the icon's own 8 px
  EXPECT_LE(height, 36);
  EXPECT_NEAR(blue[1] - blue[0] + 1, height, 2);  // square icon stays square
  // White letters on both sides of it.
  auto white = Extent(IsWhite);
  EXPECT_LT(white[0], blue[0]);
  EXPECT_GT(white[1], blue[1]);
}

TEST_F(TextTest, TintedSpriteTakesTheTextColourAndMissingSpritesAreSkipped) {
  auto* t = Label("<color=red><sprite=0 tint=1><sprite=5></color>");
  t->sprites.push_back(Solid(8, 8, {255, 255, 255, 255}));
  Draw();
  EXPECT_GT(CountWhere(IsRed), 300);
  EXPECT_EQ(CountWhere(IsWhite), 0);
}

TEST_F(TextTest, OutlineSurroundsTheLetters) {
  camera->backgroundColor = Color(0, 0, 1);
  auto* t = Label("O");
  Draw();
  EXPECT_EQ(CountWhere(IsBlack), 0);
  t->outlineWidth = 0.3f;
  t->outlineColor = Color::Black();
  Draw();
  EXPECT_GT(CountWhere(IsBlack), 30);
  EXPECT_GT(CountWhere(IsWhite), 30);  // the fill is drawn over the outline
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsBox) {
  auto* t = Label("II", 2);
  t->boxSize = {8, 6};  // pixels 10..89 by 20..79
  struct Case {
    HAlign h;
    VAlign v;
  } cases[] = {{HAlign::Left, VAlign::Top},
               {HAlign::Center, VAlign::Middle},
               {HAlign::Right, VAlign::Bottom}};
  std::vector<std::array<int, 4>> extents;
  for (const Case& c : cases) {
    t->hAlign = c.h;
    t->vAlign = c.v;
    Draw();
    extents.push_back(Extent(IsWhite));
    ASSERT_GE(extents.back()[0], 0);
  }
  EXPECT_LT(extents[0][0], 16);                               // left: near the box's left edge
  EXPECT_GT(extents[0][3], 70);                               // top
  EXPECT_NEAR((extents[1][0] + extents[1][1]) / 2.0, 50, 3);  // centred
  EXPECT_NEAR((extents[1][2] + extents[1][3]) / 2.0, 50, 6);
  EXPECT_GT(extents[2][1], 83);  // right
  EXPECT_LT(extents[2][2], 30);  // bottom
}

TEST_F(TextTest, MeasureCountsLinesWrapsAndShrinks) {
  TextEngine& engine = TextEngine::Instance();
  TextStyle style;
  style.size = 20;
  TextMetrics one = engine.Measure("Ship", style);
  TextMetrics two = engine.Measure("Ship\nShip", style);
  EXPECT_EQ(one.lines, 1);
  EXPECT_EQ(two.lines, 2);
  EXPECT_NEAR(two.height, 2 * one.height, 1);
  EXPECT_NEAR(two.width, one.width, 0.5);

  style.wrap = true;
  TextMetrics wrapped = engine.Measure("Ship Ship Ship", style, one.width * 1.5f);
  EXPECT_EQ(wrapped.lines, 3);
  EXPECT_LE(wrapped.width, one.width * 1.5f);

  style.wrap = false;
  style.autoSize = true;
  style.minSize = 4;
  TextMetrics shrunk = engine.Measure("Ship Ship", style, one.width, one.height);
  EXPECT_LE(shrunk.width, one.width + 0.01f);
  EXPECT_LT(shrunk.size, 20);
  EXPECT_GE(shrunk.size, 4);
  // Asked again (the remembered fit), the same; in a wider box, larger.
  EXPECT_FLOAT_EQ(engine.Measure("Ship Ship", style, one.width, one.height).size, shrunk.size);
  EXPECT_GT(engine.Measure("Ship Ship", style, one.width * 1.5f, one.height).size, shrunk.size);
  TextMetrics floor = engine.Measure("Ship Ship Ship Ship Ship Ship", style, 5, 5);
  EXPECT_FLOAT_EQ(floor.size, 4);  // never below the minimum, even when it does not fit
}

// A line wider than its box is drawn smaller even without auto-size (a wider fallback font than
// the one the label was laid out with), down to half its size; a line that fits, a wrapped
// label and an unbounded one keep their size.
TEST_F(TextTest, ALineWiderThanItsBoxShrinksToFitWithoutAutoSize) {
  TextEngine& engine = TextEngine::Instance();
  TextStyle style;
  style.size = 20;
  const TextMetrics one = engine.Measure("Ship Ship", style);
  const TextMetrics narrow = engine.Measure("Ship Ship", style, one.width * 0.8f, one.height);
  EXPECT_LE(narrow.width, one.width * 0.8f + 0.01f);
  EXPECT_LT(narrow.size, 20);
  EXPECT_GE(narrow.size, 10);
  EXPECT_FLOAT_EQ(engine.Measure("Ship Ship", style, one.width * 1.1f, one.height).size, 20);
  EXPECT_FLOAT_EQ(engine.Measure("Ship Ship", style, 0, 0).size, 20) << "no box, no limit";
  EXPECT_FLOAT_EQ(engine.Measure("Ship Ship Ship Ship Ship Ship", style, 5, 5).size, 10)
      << "never below half its size";
  style.wrap = true;
  EXPECT_FLOAT_EQ(engine.Measure("Ship Ship", style, one.width * 0.8f, one.height).size, 20)
      << "a wrapped label breaks its lines instead";
}

TEST_F(TextTest, CacheStaysBoundedAndKeepsWhatTheFrameUses) {
  TextEngine& engine = TextEngine::Instance();
  engine.ClearCache();
  engine.SetCacheLimit(3);
  // Eight different strings, all in one frame: all must draw, the bound waits for the frame.
  for (int i = 0; i < 8; ++i) {
    auto* t = Label(std::to_string(i), 1.2f);
    t->GetObject()->SetPosition({-4.0f + i, 0, 0});
  }
  Draw();
  for (int i = 0; i < 8; ++i) {
    int column = 10 + i * 10;
    bool any = false;
    for (int y = 40; y < 60 && !any; ++y)
      for (int x = column - 4; x <= column + 4 && !any; ++x) any = IsWhite(At(x, y));
    EXPECT_TRUE(any) << "digit " << i;
  }
  // Next frames with one string each: old entries go.
  while (!world.Roots().empty() && world.Roots().back() != cameraObject)
    world.DestroyImmediate(world.Roots().back());
  auto* t = Label("x", 1.2f);
  for (int i = 0; i < 5; ++i) {
    t->text = "frame " + std::to_string(i);
    Draw();
  }
  EXPECT_LE(engine.CacheSize(), 3u);
  EXPECT_GT(CountWhere(IsWhite), 10);
  engine.SetCacheLimit(512);
}

TEST_F(TextTest, GlyphsBeyondThePagesStillDrawAndThePagesStartAgain) {
  TextEngine& engine = TextEngine::Instance();
  engine.ClearCache();
  // Every printable character, huge and outlined, in one frame: more glyphs than the pages hold.
  std::string all;
  for (char c = '!'; c <= '~'; ++c) all += c;
  auto* huge = Label(all, 60);
  huge->outlineWidth = 2;
  auto* other = Label(all, 60);  // another outline: another set of the same glyphs
  other->outlineWidth = 6;
  auto* digit = Label("8", 3);
  digit->color = Color::Hex(0xff0000);
  Draw();
  EXPECT_GT(engine.CacheSize(), 0u) << "the runs that found no room drew as one picture each";
  EXPECT_GT(CountWhere(IsRed), 20) << "the small label too";
  // Without the huge one the pages start again, and the digit is drawn from them.
  world.DestroyImmediate(huge->GetObject());
  world.DestroyImmediate(other->GetObject());
  const size_t pictures = engine.CacheSize();
  for (int i = 0; i < 3; ++i) {
    digit->text = std::to_string(8 - i);
    Draw();
    EXPECT_GT(CountWhere(IsRed), 20) << digit->text;
  }
  EXPECT_EQ(engine.CacheSize(), pictures) << "no string drawn as a picture again";
}

TEST_F(TextTest, APrewarmedNumberPopsUpWithoutPaintingAGlyph) {
  TextEngine& engine = TextEngine::Instance();
  engine.ClearCache();
  auto* number = Label("", 3);
  number->outlineWidth = 0.4f;
  // Asked for ahead, the work is spread over frames: none is done at once.
  const float perUnit = 1 / camera->WorldPerPixel();
  engine.Prewarm(" 0123456789", number->Resolve(Color::White()), perUnit, /*growing=*/true);
  EXPECT_FALSE(engine.PrewarmDone());
  int frames = 0;
  for (; !engine.PrewarmDone() && frames < 100; ++frames) Draw();
  EXPECT_GT(frames, 1) << "spread over a few frames";
  EXPECT_LT(frames, 100);
  const size_t known = engine.GlyphCount();
  // A number growing from nothing past its size and settling, then another number at rest.
  number->text = "1904";
  for (float s : {0.0f, 0.15f, 0.4f, 0.7f, 0.95f, 1.1f, 1.05f, 1.0f, 1.0f}) {
    number->GetObject()->localScale = {s, s, s};
    Draw();
  }
  EXPECT_GT(CountWhere(IsWhite), 20);
  number->text = "28 365";
  Draw();
  EXPECT_EQ(engine.GlyphCount(), known) << "every size drawn was painted ahead";
}

TEST_F(TextTest, FontUnitsScaleTheWholeLabelTagsIncluded) {
  // A label written for font size 4 (its icon tag says <size=4>): the icon is one line tall, and
  // unitScale sets how many world units that is.
  auto* label = Label("<size=4><sprite=0></size>", 4);
  label->sprites.push_back(Solid(8, 8, {0, 0, 255, 255}));
  int heights[2];
  float scales[2] = {0.5f, 0.25f};  // 2 and 1 world units per line: about 20 and 10 px
  for (int i = 0; i < 2; ++i) {
    label->unitScale = scales[i];
    Draw();
    auto blue = Extent(IsBlue);
    ASSERT_GE(blue[0], 0);
    heights[i] = blue[3] - blue[2] + 1;
  }
  EXPECT_GE(heights[0], 17);
  EXPECT_LE(heights[0], 26);
  EXPECT_NEAR(heights[1], heights[0] / 2.0, 2);
}

TEST(TextEngineFont, BadFontPathIsRefusedAndTheOldOneKept) {
  std::string before = TextEngine::FontPath();
  EXPECT_FALSE(TextEngine::SetFontPath("/nonexistent/font.ttf"));
  EXPECT_FALSE(TextEngine::SetFontPath("/etc/hostname"));  // a file, but not a font
  EXPECT_EQ(TextEngine::FontPath(), before);
  if (!before.empty()) {
    EXPECT_TRUE(TextEngine::SetFontPath(before));
  }
}

// A run's end puts the text engine back as a fresh process has it: the next run finds the
// default font again instead of drawing no text at all.
TEST(TextEngineFont, TheNextRunFindsTheDefaultFontAgain) {
  ASSERT_FALSE(TextEngine::DefaultFontPath().empty()) << "no font on this machine";
  for (int run = 0; run < 2; ++run) {
    TextEngine::Reset();
    EXPECT_EQ(TextEngine::FontPath(), TextEngine::DefaultFontPath()) << "run " << run;
  }
}

}  // namespace
