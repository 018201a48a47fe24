/*
 * Puts the battle scene together from a bit mask of parts. The camera and the asked parts are made
 * first, keeping the pointers their builders return, and only then are the parts joined through
 * those pointers, so most of the wiring does not hang on the order of building. The battle driver
 * takes the most links: grid, sea, popup, end screen, shop and counters. Without a driver or an
 * inventory, that block of wiring is skipped.
 */
#include "scenes/GameScene.h"

#include "Game/Inventory.h"
#include "Game/Onboarding.h"
#include "Game/PieceGrid.h"
#include "Game/ShopPanel.h"
#include "Managers/Atlas.h"
#include "Managers/GameManager.h"
#include "Tools/BackgroundFit.h"
#include "UI/KeyShortcuts.h"
#include "Util/MouseHandler.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "scenes/PersistentSet.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsScene.h"
#include "scenes/game/BuildViewFit.h"
#include "scenes/game/WaveInfoScene.h"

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
  InstallWaveInfoDump();
}

GameSceneParts BuildGameSceneParts(World& world, unsigned parts) {
  GameSceneParts p;
  p.camera = AddMainCamera(world, 7, Color::Hex(0x0e6b7c));
  if (parts & k_partPointer) world.Create("MouseHandler")->AddComponent<MouseHandler>();
  if (parts & k_partViewFit) p.camera->GetObject()->AddComponent<BuildViewFit>();

  if (parts & k_partSea) {
    // The sea under everything; the battle driver picks the picture for the stage's time of day.
    Object* sea = world.Create("Background");
    p.sea = sea->AddComponent<SpriteRenderer>(
        Atlas::GetSprite("Background", "background_upper_morning"));
    p.sea->SetSortingLayer("Background");
    sea->AddComponent<BackgroundFit>();
  }

  if (parts & k_partBoard) p.board = BuildBoard(world, nullptr);
  if (parts & k_partBattle) p.battle = BuildBattle(world, nullptr);
  if (parts & k_partInventory) p.inventory = BuildInventory(world, nullptr);
  if (parts & k_partShop) p.shop = BuildShop(world, nullptr);
  if (parts & k_partOnboarding) p.onboarding = BuildOnboarding(world, nullptr);
  if (parts & k_partGameover) p.gameover = BuildGameover(world, nullptr);
  if (parts & k_partSettings) p.settings = BuildSettingsPanel(world, nullptr, /*inBattle=*/true);
  if (parts & k_partBattle) world.Create("KeyShortcuts")->AddComponent<KeyShortcuts>();
  // The wave info hangs on the inventory's shop button, so it needs both parts and must come after
  // BuildInventory has filled the pointer.
  if ((parts & k_partBattle) && (parts & k_partInventory))
    BuildWaveInfo(world, p.inventory.shopButtonWidget);

  if (GameManager* gm = p.battle.gameManager) {
    // The camera wakes only when this builder returns, so the parts could not find it as the
    // main camera yet: bind the top panel now, so its counters stand in world units where coin
    // flights land.
    p.battle.canvas->SetWorldCamera(p.camera);
    if (parts & k_partPersistent) gm->PersistentSetTemplate = PersistentSetTemplate;
    gm->Grid = p.board.grid;
    gm->BackgroundSprite = p.sea;
    gm->Onboarding = p.onboarding.onboarding;
    gm->Gameover = p.gameover.gameover;
    gm->ShopPanel = p.shop.panel;
    gm->AmmoLabel = p.board.ammoLabelContainer;
    gm->CoinLabel = p.board.coinLabelContainer;
  }
  // The inventory is built before the shop, so its links to the shop's panel and close button can
  // only be made here.
  if (Inventory* inv = p.inventory.inventory) {
    inv->PieceTemplate = p.board.pieceTemplate;
    inv->Shop = p.shop.panel;
    inv->_closeButton = p.shop.closeButton;
  }
  // Kept apart from the blocks above: a scene with a shop but no inventory or driver still gets
  // its template.
  if (p.shop.panel) p.shop.panel->SetPieceTemplate(p.board.pieceTemplate);
  return p;
}

// k_partAll is ~0u, so a part added to GamePart later is built here too.
void BuildGameScene(World& world) { BuildGameSceneParts(world, k_partAll); }

}  // namespace scenes
