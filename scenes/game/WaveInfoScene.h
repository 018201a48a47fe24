#pragma once
// Builds the battle scene's wave panels: the next wave's preview beside the shop button and the
// report of a cleared wave (UI/WaveInfo.h), on a canvas of their own over the battle's interface
// and under the shop, with the damage bookkeeping (Game/WaveReport.h) they read.
#include "engine/core/World.h"

namespace engine {
class Button;
}

class WavePreview;
class WaveReportPanel;

namespace scenes {

struct WaveInfoParts {
  WavePreview* preview = nullptr;
  WaveReportPanel* report = nullptr;
};

// `shopButton`: the shop's tap target, which the preview stands beside (null: it stays hidden).
WaveInfoParts BuildWaveInfo(engine::World& world, engine::Button* shopButton);

// Adds "wavePreview" and "waveReport" to the automation dump (once per runtime).
void InstallWaveInfoDump();

}  // namespace scenes
