#pragma once
// The middle of the battle's top panel, between its coin box and its ammunition box: the wave's
// name ("WaveText") with the battle speed button ("SpeedButton", see UI/SpeedButton.h) on its
// right, and the wave bar ("WaveSlider") under both, framed and capped like the units' life bars.
// Everything stretches with the panel, so on a narrow tall phone nothing runs under the boxes.
namespace engine {
class Object;
class Slider;
class UIText;
}  // namespace engine

class SpeedButton;

namespace scenes {

struct TopPanelMiddle {
  engine::UIText* waveText = nullptr;
  engine::Slider* waveSlider = nullptr;
  SpeedButton* speedButton = nullptr;
};

// Builds the middle under `panel`; `sideInset` is how far each box reaches in from the panel's
// sides, canvas units.
TopPanelMiddle BuildTopPanelMiddle(engine::Object* panel, float sideInset);

}  // namespace scenes
