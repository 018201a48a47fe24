#include "scenes/GameScene.h"

#include "Game/Inventory.h"
#include "Game/Onboarding.h"
#include "Game/PieceGrid.h"
#include "Game/ShopPanel.h"
#include "Managers/Atlas.h"
#include "Managers/GameManager.h"
#include "Tools/BackgroundFit.h"
#include "Tools/SpriteScrollRect2D.h"
#include "Util/MouseHandler.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/PersistentSet.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsScene.h"
#include "scenes/game/BattleScene.h"
#include "scenes/game/BoardScene.h"
#include "scenes/game/BuildViewFit.h"
#include "scenes/game/GameoverScene.h"
#include "scenes/game/InventoryScene.h"
#include "scenes/game/OnboardingScene.h"
#include "scenes/game/ShopScene.h"

using namespace engine;

namespace scenes {

void InstallGameSceneDumps() {
  InstallBoardDump();
  InstallBattleDump();
  InstallInventoryDump();
  InstallShopDump();
  InstallOnboardingDump();
  InstallGameoverDump();
  InstallSettingsDump();
}

void BuildGameScene(World& world) {
  Camera* camera = AddMainCamera(world, 7, Color::Hex(0x0e6b7c));
  world.Create("MouseHandler")->AddComponent<MouseHandler>();
  camera->GetObject()->AddComponent<BuildViewFit>();

  // The sea under everything; the battle driver picks the picture for the stage's time of day.
  Object* sea = world.Create("Background");
  auto* seaRenderer =
      sea->AddComponent<SpriteRenderer>(Atlas::GetSprite("Background", "background_upper_morning"));
  seaRenderer->SetSortingLayer("Background");
  sea->AddComponent<BackgroundFit>();

  BoardSceneParts board = BuildBoard(world, nullptr);
  BattleSceneParts battle = BuildBattle(world, nullptr);
  InventorySceneParts inventory = BuildInventory(world, nullptr);
  ShopSceneParts shop = BuildShop(world, nullptr);
  OnboardingSceneParts onboarding = BuildOnboarding(world, nullptr);
  GameoverSceneParts gameover = BuildGameover(world, nullptr);
  BuildSettingsPanel(world, nullptr, /*inBattle=*/true);

  // The camera wakes only when this builder returns, so the parts could not find it as the main
  // camera yet: bind the top panel now, so its counters stand in world units where coin flights
  // land.
  battle.canvas->SetWorldCamera(camera);

  GameManager* gm = battle.gameManager;
  gm->PersistentSetTemplate = PersistentSetTemplate;
  gm->Grid = board.grid;
  gm->BackgroundSprite = seaRenderer;
  gm->Onboarding = onboarding.onboarding;
  gm->Gameover = gameover.gameover;
  gm->ShopPanel = shop.panel;
  gm->AmmoLabel = board.ammoLabelContainer;
  gm->CoinLabel = board.coinLabelContainer;

  Inventory* inv = inventory.inventory;
  inv->PieceTemplate = board.pieceTemplate;
  inv->Shop = shop.panel;
  inv->_closeButton = shop.closeButton;
  shop.panel->SetPieceTemplate(board.pieceTemplate);
}

}  // namespace scenes
