#include "scenes/GameRuntime.h"

#include <cmath>
#include <iostream>

#include "Game/Inventory.h"
#include "Game/Onboarding.h"
#include "Game/Piece.h"
#include "Game/PieceDrag.h"
#include "Game/ShopPanel.h"
#include "Game/Targetable.h"
#include "Managers/Atlas.h"
#include "Managers/EnemyManager.h"
#include "Managers/Player.h"
#include "Managers/ResourcesManager.h"
#include "Managers/SoundClips.h"
#include "UI/SafeArea.h"
#include "Util/PauseStatus.h"
#include "content/art/GameArt.h"
#include "content/sound/SoundEffects.h"
#include "content/sound/SoundLibrary.h"
#include "engine/automation/StateDump.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"
#include "scenes/ProfileDump.h"
#include "scenes/Scenes.h"
#include "scenes/game/BoardScene.h"

using namespace engine;

namespace scenes {

namespace {

// Back to front. "Grid" holds the pieces at rest on the board, "PieceDrag" the piece being
// dragged.
const std::vector<std::string> k_sortingLayers = {"Background",  "Default", "Board",     "Grid",
                                                  "Pieces",      "Ships",   "Units",     "Enemies",
                                                  "Projectiles", "FX",      "PieceDrag", "Overlay"};

struct HitLayer {
  int layer;
  const char* name;
};
const HitLayer k_hitLayers[] = {
    {k_boardLayer, "Board"}, {k_pieceLayer, "Piece"}, {10, "Inventory"}, {11, "Ship"},
    {12, "Enemy"},
};

// The game's keys of the automation dump that belong to no part of the battle scene.
void InstallGameDump() {
  InstallGameSceneDumps();
  InstallMenuDump();
  StateDump::AddProvider([](DumpWriter& root) {
    root.Field("paused", PauseStatus::IsPaused());
    root.Field("saving", SettingsStore::Get().CanSave());  // false while the notice shows
    root.Key("profile");
    WriteProfile(root);
  });
  StateDump::AddProvider([](DumpWriter& root) {
    Camera* cam = Camera::Main();
    root.Key("buttons");
    root.BeginArray();
    for (Button* b : Button::All()) {
      if (!b->IsReachable()) continue;  // a tap there would reach it
      Vec2 screen = b->ScreenCenter();
      Vec3 world = cam ? cam->ScreenToWorldPoint(screen) : Vec3{screen.x, screen.y, 0};
      root.BeginObject();
      root.Field("name", b->GetObject()->Name());
      root.Key("world");
      root.Values(StateDump::Round(world.x, 2), StateDump::Round(world.y, 2));
      // pixels from the top left corner, as in a screenshot and a script's "screen" points
      root.Key("screen");
      root.Values(int(std::lround(screen.x)), int(std::lround(float(Screen::height) - screen.y)));
      root.Field("active", b->GetObject()->ActiveInHierarchy());
      root.Field("interactable", b->IsInteractable());
      root.End();
    }
    root.End();
  });
}

}  // namespace

std::vector<std::string> UnknownClips() {
  std::vector<std::string> made = sound::EffectNames();
  made.emplace_back(clips::Music.Name());
  return SoundClip::Unknown(SoundClip::AllNames(), made);
}

void InstallGame(Runtime& runtime) {
  SortingLayer::Define(k_sortingLayers);
  for (const HitLayer& l : k_hitLayers) Physics2D::SetLayerName(l.layer, l.name);
  art::RegisterGameArt();
  sound::RegisterSounds();
  // A clip the game plays that the sound folder does not make would be silent: say so now.
  for (const std::string& name : UnknownClips())
    std::cerr << "fleetforge: the game plays the sound \"" << name
              << "\", which the sound folder does not make\n";
  InstallGameDump();
  RegisterScenes(runtime.GetWorld());
}

std::unique_ptr<Runtime> MakeGameRuntime(RuntimeOptions options) {
  auto runtime = std::make_unique<Runtime>(std::move(options));
  InstallGame(*runtime);
  return runtime;
}

}  // namespace scenes
