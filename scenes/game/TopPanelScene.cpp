#include "scenes/game/TopPanelScene.h"

#include "Managers/Atlas.h"
#include "UI/SpeedButton.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

namespace scenes {

namespace {
constexpr float k_gap = 14;           // between a box and what stands next to it
constexpr Vec2 k_speedSize{118, 76};  // the speed button
constexpr float k_rowY = 38;          // the name's row, above the panel's middle
constexpr float k_barY = -42;         // the bar's row, below it
constexpr float k_barHeight = 44;
constexpr float k_fillInset = 7;  // the fill inside the bar's frame
constexpr Color k_gold{1.0f, 0.82f, 0.25f, 1};
constexpr Color k_frameTint{1, 1, 1, 1};
}  // namespace

TopPanelMiddle BuildTopPanelMiddle(Object* panel, float sideInset) {
  TopPanelMiddle parts;
  const float inner = sideInset + k_gap;  // each side of the middle, from the panel's side

  // The speed button at the right end of the name's row.
  Button* speed = UiBuilder::AddButton(panel, "SpeedButton", Anchor::Right, {-inner, k_rowY},
                                       k_speedSize, Atlas::GetSprite("UI", "button_blue"));
  if (auto* image = speed->GetObject()->GetComponent<UIImage>()) {
    image->type = UIImage::Type::Sliced;
    image->pixelsPerUnitMultiplier = 2.6f;
  }
  UIText* speedLabel = UiBuilder::AddText(speed->GetObject(), "Label", Anchor::Stretch, {0, 4},
                                          {-12, -8}, "1\u00d7", 50);
  speedLabel->outlineWidth = 50 * 0.09f;
  speedLabel->autoSize = true;
  speedLabel->minSize = 24;
  auto* speedButton = speed->GetObject()->AddComponent<SpeedButton>();
  speedButton->Label = speedLabel;
  speedButton->Refresh();
  speed->AddListener([speedButton] { speedButton->Press(); });
  parts.speedButton = speedButton;

  // The wave's name: the rest of the row, centred over the bar as far as the button allows.
  const float nameRight = inner + k_speedSize.x + k_gap;
  UIText* name =
      UiBuilder::AddText(panel, "WaveText", Anchor::StretchMiddle,
                         {(inner - nameRight) * 0.5f, k_rowY}, {-(inner + nameRight), 90}, "", 62);
  name->outlineWidth = 62 * 0.09f;
  name->autoSize = true;
  name->minSize = 34;
  parts.waveText = name;

  // The wave bar: a framed, round-capped track with a round-capped gold fill inside it.
  UIImage* track = UiBuilder::AddImage(panel, "WaveSlider", Anchor::StretchMiddle, {0, k_barY},
                                       {-2 * inner, k_barHeight},
                                       Atlas::GetSprite("UI", "lifebar_frame"), k_frameTint);
  track->type = UIImage::Type::Sliced;
  track->raycastTarget = false;
  UIImage* fill = UiBuilder::AddImage(track->GetObject(), "Fill", Anchor::Stretch, {0, 0},
                                      {-2 * k_fillInset, -2 * k_fillInset},
                                      Atlas::GetSprite("UI", "lifebar_fill"), k_gold);
  fill->type = UIImage::Type::Sliced;
  fill->raycastTarget = false;
  auto* slider = track->GetObject()->AddComponent<Slider>();
  slider->SetFillRect(fill->GetRectTransform());
  parts.waveSlider = slider;
  return parts;
}

}  // namespace scenes
