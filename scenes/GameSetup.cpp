#include "scenes/GameSetup.h"

#include <filesystem>
#include <iostream>

#include "engine/backend/Application.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Publisher.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/store/SettingsStore.h"
#include "content/sound/SoundLibrary.h"
#include "scenes/GameRuntime.h"
#include "engine/render/TextEngine.h"
#include "Tools/DataDump.h"
#include "content/art/GameArt.h"
#include "UI/SaveNotice.h"
#include "UI/SpeedButton.h"

using namespace engine;

int RunGame(const GameOptions& opt) {
  if (!opt.paintIcon.empty()) {
    if (art::SaveGameIcon(opt.paintIcon, opt.iconSize)) return 0;
    std::cerr << "fleetforge: cannot paint the icon into " << opt.paintIcon << "\n";
    return 4;
  }
  std::error_code ec;
  std::filesystem::create_directories(opt.dataDir, ec);
  if (ec)  // the game still runs; the store says progress cannot be saved and shows it
    std::cerr << "fleetforge: cannot create the data folder " << opt.dataDir << ": "
              << ec.message() << "\n";
  RuntimeOptions options;
  options.width = opt.width;
  options.height = opt.height;
  options.seed = opt.seed;
  options.storePath = (std::filesystem::path(opt.dataDir) / "settings.db").string();
  options.audio =
      opt.mute || opt.headless || opt.dumpData ? AudioDevice::OpenNull() : AudioDevice::OpenDefault();
  options.readyDelay =
      opt.readyDelay >= 0 ? opt.readyDelay : (opt.headless ? 0.0f : Publisher::k_defaultReadyDelay);
  std::unique_ptr<Runtime> runtime = scenes::MakeGameRuntime(std::move(options));
  // The sounds are made on a thread of their own from here on; the first frame does not wait.
  // A run with no sound device (headless, or --mute) hears nothing, so its music is not made.
  sound::RegisterSoundsInBackground(/*music=*/!opt.mute && !opt.headless && !opt.dumpData);
  if (auto kept = SettingsStore::Get().DamagedFileKeptAs())
    std::cerr << "fleetforge: the saved progress was damaged; it is kept as " << *kept
              << " and every value that still read was carried over\n";
  if (opt.dumpData) {
    std::cout << DumpGameData().dump(1) << "\n";
    return 0;
  }

  AppConfig config;
  config.headless = opt.headless;
  config.scriptPath = opt.script;
  config.frames = opt.frames;
  std::unique_ptr<Backend> backend;
  if (opt.headless) {
    backend = std::make_unique<HeadlessBackend>();
  } else {
    auto window = std::make_unique<SdlWindowBackend>();
    window->SetRestorePlace(!opt.windowGiven);
    backend = std::move(window);
  }
  Application app(config, *runtime, std::move(backend));
  app.SetStepsPerShownFrame(&SpeedButton::StepsPerShownFrame);
  std::string error;
  if (!app.Open(error)) {
    std::cerr << "fleetforge: " << error << "\n";
    return 1;
  }
  if (!opt.fontPath.empty() && !TextEngine::SetFontPath(opt.fontPath))
    std::cerr << "fleetforge: cannot use the font " << opt.fontPath << "; using "
              << TextEngine::FontPath() << "\n";
  runtime->GetWorld().LoadSceneNow(k_LoadingScene);
  runtime->GetWorld().Instantiate(SaveNoticeTemplate);
  return app.Run();
}
