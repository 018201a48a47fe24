#include "scenes/GameSetup.h"

#include <filesystem>
#include <iostream>

#include "engine/backend/Application.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Publisher.h"
#include "engine/core/Random.h"
#include "engine/anim/Tweens.h"
#include "engine/audio/Audio.h"
#include "engine/automation/StateDump.h"
#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/store/SettingsStore.h"
#include "Managers/Player.h"
#include "Tools/DataDump.h"
#include "Util/PauseStatus.h"

using namespace engine;

// The game's parts of the automation dump.
void InstallGameDump() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  StateDump::AddProvider([](nlohmann::json& root) {
    root["paused"] = PauseStatus::IsPaused();
    root["profile"] = DumpProfile();
  });
}

int RunGame(const GameOptions& opt) {
  std::error_code ec;
  std::filesystem::create_directories(opt.dataDir, ec);
  if (ec) {
    std::cerr << "fleetforge: cannot create the data folder " << opt.dataDir << ": "
              << ec.message() << "\n";
    return 2;
  }
  SettingsStore::Open((std::filesystem::path(opt.dataDir) / "settings.db").string());
  if (auto kept = SettingsStore::Get().DamagedFileKeptAs())
    std::cerr << "fleetforge: the saved progress was damaged; it is kept as " << *kept
              << " and the game starts afresh\n";
  Player::ClearCache();
  if (opt.dumpData) {
    std::cout << DumpGameData().dump(1) << "\n";
    SettingsStore::Close();
    return 0;
  }
  if (opt.seed) Random::SeedEverything(*opt.seed);
  Publisher::SetReadyDelay(opt.readyDelay >= 0 ? opt.readyDelay : (opt.headless ? 0.0f : 0.5f));

  AppConfig config;
  config.headless = opt.headless;
  config.scriptPath = opt.script;
  config.width = opt.width;
  config.height = opt.height;
  config.frames = opt.frames;
  std::unique_ptr<Backend> backend;
  if (opt.headless)
    backend = std::make_unique<HeadlessBackend>();
  else
    backend = std::make_unique<SdlWindowBackend>();
  Application app(config, std::move(backend));
  InstallGameDump();
  //ANIM Tweens::Install(app.GetWorld());
  Audio::SetDevice(opt.mute || opt.headless ? AudioDevice::OpenNull() : AudioDevice::OpenDefault());
  Audio::Install(app.GetWorld());
  std::string error;
  if (!app.Open(error)) {
    std::cerr << "fleetforge: " << error << "\n";
    return 1;
  }
  int code = app.Run();
  Audio::Shutdown();
  SettingsStore::Close();
  return code;
}
