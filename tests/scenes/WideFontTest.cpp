// With the widest heavy fallback font this machine has (DejaVu Sans Bold, far wider than Lato
// Black), every shown one-line label of the battle, the shop, the menu's pages and the upgrade
// tree still fits the width of its rectangle: labels shrink rather than run out of their box.
#include "engine/core/World.h"
#include "engine/render/TextEngine.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "tests/scenes/PlaythroughRun.h"

using namespace playthrough;

namespace {

constexpr const char* k_wideFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class WideFont : public PlaythroughRun {
 protected:
  // Every shown label whose line is wider than its box, named with its text.
  std::vector<std::string> Overflowing() {
    std::vector<std::string> out;
    std::vector<engine::UIText*> texts;
    world->FindComponents(texts);
    for (engine::UIText* t : texts) {
      if (!t->Enabled() || !t->GetObject()->ActiveInHierarchy() || t->wrap || t->text.empty())
        continue;
      auto* rect = t->GetObject()->GetComponent<engine::RectTransform>();
      if (!rect || rect->GetRect().width <= 0) continue;
      const engine::TextMetrics m = t->Measure();
      if (m.width > rect->GetRect().width + 0.5f)
        out.push_back(t->GetObject()->Name() + " \"" + t->text + "\" " + std::to_string(m.width) +
                      " > " + std::to_string(rect->GetRect().width));
    }
    std::vector<engine::TextRenderer*> labels;
    world->FindComponents(labels);
    for (engine::TextRenderer* t : labels) {
      if (!t->Enabled() || !t->GetObject()->ActiveInHierarchy() || t->wrap || t->text.empty() ||
          t->boxSize.x <= 0)
        continue;
      // Measured in the label's own units: the box is boxSize over unitScale.
      const engine::TextMetrics m = t->Measure();
      const float box = t->boxSize.x / (t->unitScale > 0 ? t->unitScale : 1);
      if (m.width > box * 1.01f)
        out.push_back(t->GetObject()->Name() + " \"" + t->text + "\" " + std::to_string(m.width) +
                      " > " + std::to_string(box));
    }
    return out;
  }
};

TEST_F(WideFont, EveryLabelFitsItsBoxWithAWiderFallbackFont) {
  if (!std::filesystem::exists(k_wideFont)) GTEST_SKIP() << "no " << k_wideFont;
  ASSERT_TRUE(engine::TextEngine::SetFontPath(k_wideFont));
  Start(Profile::Returning, 7);
  EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "the build phase";
  Play("click ShopButton\nwait 1");
  EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "the shop";
  Play("click ShopItem0\nwait 0.5");
  EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "an offer's card";
  Play("key escape\nwait 0.5");
  EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "the settings";

  rt.reset();
  RemoveStore();
  beforeLoading = [] { Player::SetGems(300); };
  Start(Profile::Menu, 7);
  ASSERT_TRUE(engine::TextEngine::SetFontPath(k_wideFont));
  Play("wait 0.5");
  EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "the path";
  Play("click UpgradeTab\nwait 0.5");
  EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "the collection";
  Play("click Card_basic_ship_1\nwait 0.5");
  EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "the info card";
  Play("click InfoCloseButton\nwait 0.6\nclick UpgradeTreeButton\nwait 0.5");
  EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "the upgrade tree";
}

}  // namespace
