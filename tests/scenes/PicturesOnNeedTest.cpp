// Pictures only some runs show are painted when they become likely, not at loading: the end
// screen's while the battle's last moment plays out (only the ending that came), a ship's info
// picture once the shop offers that ship (only its rarity).
#include <gtest/gtest.h>

#include <string>

#include "Game/CombatShip.h"
#include "Game/Inventory.h"
#include "Game/PieceData.h"
#include "Game/PieceGrid.h"
#include "Game/ShipManager.h"
#include "Game/ShopItem.h"
#include "Game/ShopPanel.h"
#include "GameSceneFixture.h"
#include "Managers/GameManager.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "scenes/GameSetup.h"
#include "scenes/game/BoardScene.h"

using namespace engine;

namespace {

bool Painted(const char* atlas, const std::string& sprite) {
  auto a = SpriteAtlas::Load(std::string("Atlas/") + atlas);
  SpriteRef s = a ? a->GetSprite(sprite) : nullptr;
  EXPECT_NE(s, nullptr) << sprite;
  return s && s->texture->HasPixels();
}

class PicturesOnNeed : public GameSceneFixture {
 protected:
  // A renderer is current, as in a window: the warm-ups paint only for a screen.
  void OpenWithRenderer() {
    Open();
    std::string error;
    ASSERT_TRUE(target.Open(540, 960, error)) << error;
    renderer = std::make_unique<Renderer>(target.SdlRenderer());
  }
  void TearDown() override {
    renderer.reset();
    GameSceneFixture::TearDown();
  }
  OffscreenTarget target;
  std::unique_ptr<Renderer> renderer;
};

const char* const k_endings[] = {"gameover_win_header", "gameover_win_image",
                                 "gameover_lose_header", "gameover_lose_image", "gameover_glow"};

}  // namespace

// The loading screen's warm-up of the interface and the shop paints neither.
TEST_F(PicturesOnNeed, WarmingTheAtlasesLeavesTheEndScreenAndTheShipPicturesOut) {
  OpenWithRenderer();
  for (const char* atlas : {"UI", "Shop"}) {
    auto a = SpriteAtlas::Load(std::string("Atlas/") + atlas);
    ASSERT_NE(a, nullptr);
    int budget = 1 << 30;
    EXPECT_TRUE(a->PaintSome(budget)) << atlas;
  }
  EXPECT_TRUE(Painted("UI", "panel")) << "the rest of the atlas is painted";
  EXPECT_TRUE(Painted("Shop", "shop_item_container"));
  for (const char* picture : k_endings) EXPECT_FALSE(Painted("UI", picture)) << picture;
  for (const PieceData& record : PieceData::PieceList())
    if (record.SuperType == PieceSuperType::Ship)
      for (int r = 0; r < 5; ++r) {
        const std::string name = ShopItem::ShipPictureName(record, PieceRarity(r));
        EXPECT_FALSE(Painted("Shop", name)) << name;
      }
}

TEST_F(PicturesOnNeed, AnOfferedShipsPictureIsPaintedWithinAFewFramesAndNoOther) {
  OpenWithRenderer();
  ShopPanel* shop = ShopPanel::s_Instance;
  ASSERT_NE(shop, nullptr);
  const ShopItem* offered = nullptr;
  for (int roll = 0; roll < 100 && !offered; ++roll) {  // a reroll offers a ship most times
    shop->Draw(false);
    for (const ShopItem* item : shop->ShopItems)
      if (item && item->PieceData && item->PieceData->SuperType == PieceSuperType::Ship)
        offered = item;
  }
  ASSERT_NE(offered, nullptr) << "no roll offered a ship";
  const std::string picture = ShopItem::ShipPictureName(*offered->PieceData, offered->PieceRarity);
  // Every roll queued its ship: the last one's is painted last, after a handful of frames.
  Step(30);
  EXPECT_TRUE(Painted("Shop", picture)) << picture;
  const PieceRarity other =
      offered->PieceRarity == PieceRarity::Legendary ? PieceRarity::Common : PieceRarity::Legendary;
  EXPECT_FALSE(Painted("Shop", ShopItem::ShipPictureName(*offered->PieceData, other)))
      << "a rarity not offered stays unpainted";
}

TEST_F(PicturesOnNeed, TheEndingsPicturesArePaintedBeforeTheEndScreenOpens) {
  OpenWithRenderer();
  Inventory* inv = Inventory::s_Instance;
  PieceGrid* grid = PieceGrid::Instance;
  ASSERT_TRUE(inv && grid && !inv->ShopList.empty());
  Piece* ship = inv->ShopList.front();
  inv->RemovePiece(ship);
  grid->Occupy(ship, {3, 3});
  grid->Occupy(scenes::CreatePiece(*world, nullptr, *PieceData::Find(PieceType::Swordman)), {3, 4});
  inv->Battle();
  Step(2);
  ASSERT_FALSE(ShipManager::s_Instance->Ships.empty());
  for (const char* picture : k_endings) EXPECT_FALSE(Painted("UI", picture)) << picture;
  for (CombatShip* s : ShipManager::s_Instance->Ships) s->TakeDamage(1e6f, DamageType::None);
  Step(20);  // a third of the second before the screen opens
  ASSERT_EQ(GameManager::s_Instance->State, GameState::Gameover);
  EXPECT_TRUE(Painted("UI", "gameover_lose_header"));
  EXPECT_TRUE(Painted("UI", "gameover_lose_image"));
  EXPECT_TRUE(Painted("UI", "gameover_glow"));
  EXPECT_FALSE(Painted("UI", "gameover_win_header")) << "the other ending is never painted";
  EXPECT_FALSE(Painted("UI", "gameover_win_image"));
}
