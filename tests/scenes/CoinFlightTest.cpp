#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "Game/Enemy.h"
#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/PieceGrid.h"
#include "GameSceneFixture.h"
#include "Managers/EnemyManager.h"
#include "Managers/GameManager.h"
#include "Managers/ResourcesManager.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "scenes/PersistentSet.h"
#include "scenes/game/BoardScene.h"

using namespace engine;

// The wave's coins fly from the sea to the coin counter of the top panel and land on it.
TEST_F(GameSceneFixture, TheWavePayoutsCoinsFlyToTheCoinCounter) {
  Open();
  world->Instantiate(scenes::PersistentSetTemplate);  // the flights' service, as the loading
  Step();                                             // scene would have made it
  Inventory* inv = Inventory::s_Instance;
  PieceGrid* grid = PieceGrid::Instance;
  GameManager* gm = GameManager::s_Instance;
  ASSERT_TRUE(inv && grid && gm && gm->CoinsText && ResourcesManager::s_Instance);
  Piece* ship = inv->ShopList.front();
  inv->RemovePiece(ship);
  grid->Occupy(ship, {3, 3});
  grid->Occupy(scenes::CreatePiece(*world, nullptr, *PieceData::Find(PieceType::Swordman)), {3, 4});
  inv->Battle();
  Step();
  // The fleet wins the wave's fight at once: every enemy of the formation dies.
  ASSERT_NE(EnemyManager::s_Instance, nullptr);
  const std::vector<Enemy*> wave = EnemyManager::s_Instance->Enemies;
  ASSERT_FALSE(wave.empty());
  for (Enemy* e : wave) e->TakeDamage(1e9f, DamageType::None);

  float nearest = std::numeric_limits<float>::max();
  int flying = 0;
  for (int f = 0; f < 150; ++f) {
    Step();
    const Vec3 counter = gm->CoinsText->GetObject()->Position();  // the camera zooms in combat
    for (UIImage* icon : ResourcesManager::rewardPool) {
      if (!icon->GetObject()->ActiveInHierarchy()) continue;
      ++flying;
      nearest = std::min(nearest, Vec3::Distance(icon->GetObject()->Position(), counter));
    }
  }
  EXPECT_GT(flying, 0);
  // World units: into the counter's corner of the top panel (they fade as they reach it); a
  // flight aimed at the label's canvas position read as world units ends hundreds of units away.
  EXPECT_LT(nearest, 2.0f);
}
