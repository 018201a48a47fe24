#include "scenes/GameSetup.h"

#include <cmath>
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
#include "content/art/GameArt.h"
#include "content/sound/SoundLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/TextEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"
#include "scenes/Scenes.h"
#include "Tools/DataDump.h"
#include "UI/SaveNotice.h"
#include "UI/SpeedButton.h"
#include "Util/PauseStatus.h"

using namespace engine;

// The game's parts of the automation dump.
void InstallGameDump() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  scenes::InstallGameSceneDumps();
  scenes::InstallMenuDump();
  StateDump::AddProvider([](nlohmann::json& root) {
    root["paused"] = PauseStatus::IsPaused();
    root["saving"] = SettingsStore::Get().CanSave();  // false while the notice shows
    root["profile"] = DumpProfile();
  });
  StateDump::AddProvider([](nlohmann::json& root) {
    nlohmann::json buttons = nlohmann::json::array();
    Camera* cam = Camera::Main();
    for (Button* b : Button::All()) {
      if (!b->IsReachable()) continue;  // a tap there would reach it
      Vec2 screen = b->ScreenCenter();
      Vec3 world = cam ? cam->ScreenToWorldPoint(screen) : Vec3{screen.x, screen.y, 0};
      auto round2 = [](float v) { return std::round(v * 100.0f) / 100.0f; };
      buttons.push_back({{"name", b->GetObject()->Name()},
                         {"world", {round2(world.x), round2(world.y)}},
                         {"screen", {int(std::lround(screen.x)), int(std::lround(screen.y))}},
                         {"active", b->GetObject()->ActiveInHierarchy()},
                         {"interactable", b->IsInteractable()}});
    }
    root["buttons"] = std::move(buttons);
  });
}

int RunGame(const GameOptions& opt) {
  if (!opt.paintIcon.empty()) {
    if (art::SaveGameIcon(opt.paintIcon, opt.iconSize)) return 0;
    std::cerr << "fleetforge: cannot paint the icon into " << opt.paintIcon << "\n";
    return 4;
  }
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
  if (opt.headless) {
    backend = std::make_unique<HeadlessBackend>();
  } else {
    auto window = std::make_unique<SdlWindowBackend>();
    window->SetRestorePlace(!opt.windowGiven);
    backend = std::move(window);
  }
  Application app(config, std::move(backend));
  InstallGameDump();
  Tweens::Install(app.GetWorld());
  EventSystem::Install(app.GetWorld());
  app.SetStepsPerShownFrame(&SpeedButton::StepsPerShownFrame);
  app.SetButtonFinder([](const std::string& name) -> std::optional<Vec2> {
    Button* b = Button::Find(name);
    if (!b) return std::nullopt;
    return b->ScreenCenter();
  });
  Audio::SetDevice(opt.mute || opt.headless ? AudioDevice::OpenNull() : AudioDevice::OpenDefault());
  Audio::Install(app.GetWorld());
  std::string error;
  if (!app.Open(error)) {
    std::cerr << "fleetforge: " << error << "\n";
    return 1;
  }
  if (!opt.fontPath.empty() && !TextEngine::SetFontPath(opt.fontPath))
    std::cerr << "fleetforge: cannot use the font " << opt.fontPath << "; using "
              << TextEngine::FontPath() << "\n";
  art::RegisterGameArt();
  sound::RegisterSounds();
  scenes::RegisterScenes(app.GetWorld());
  app.GetWorld().LoadSceneNow(k_LoadingScene);
  app.GetWorld().Instantiate(SaveNoticeTemplate);
  int code = app.Run();
  Audio::Shutdown();
  SettingsStore::Close();
  return code;
}
