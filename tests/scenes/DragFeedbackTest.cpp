#include <gtest/gtest.h>

#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/PieceGrid.h"
#include "GameSceneFixture.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/TextRenderer.h"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
};

// The drawn frame's colour at a world point, averaged over a small square around it.
Rgb ColourAt(Renderer& renderer, World& world, Vec3 at) {
  renderer.Draw(world);
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  EXPECT_TRUE(renderer.ReadPixels(px, w, h));
  const Vec2 s = Camera::Main()->WorldToScreenPoint(at);
  Rgb sum{0, 0, 0};
  int n = 0;
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) {
      const int x = int(s.x) + dx, y = h - 1 - (int(s.y) + dy);
      if (x < 0 || y < 0 || x >= w || y >= h) continue;
      const uint8_t* p = &px[(size_t(y) * w + x) * 4];
      sum.r += p[0], sum.g += p[1], sum.b += p[2];
      ++n;
    }
  return n ? Rgb{sum.r / n, sum.g / n, sum.b / n} : sum;
}

}  // namespace

// A one-cell crew piece held over the board covers its cell entirely: the drop's tint must be
// drawn over the piece, red where the drop is refused and green where it is accepted. While it
// is dragged the sell button's price stands over it.
TEST_F(GameSceneFixture, AHeldOneCellPieceShowsItsDropTintOverItself) {
  Open();
  OffscreenTarget target;
  std::string error;
  ASSERT_TRUE(target.Open(540, 960, error)) << error;
  Renderer renderer(target.SdlRenderer());

  Inventory* inv = Inventory::s_Instance;
  PieceGrid* grid = PieceGrid::Instance;
  ASSERT_TRUE(inv && grid);
  Piece* ship = inv->ShopList.front();
  Drag(ship->Visual->Position(), grid->AnchorWorldPosition({3, 3}, 0));
  ASSERT_TRUE(grid->PieceAt({3, 3}));
  ASSERT_FALSE(grid->ConnectionCells.empty());
  Piece* crew = inv->CreatePiece(*PieceData::Find(PieceType::Swordman));
  inv->AddPiece(crew);
  Step(15);

  Camera* cam = Camera::Main();
  const Vec2 from = cam->WorldToScreenPoint(crew->Visual->Position());
  Input::QueuePress(from);
  Step();
  auto holdOver = [&](Vector2Int cell) {
    const Vec3 at = grid->AnchorWorldPosition(cell, 0);
    Input::QueueMove(cam->WorldToScreenPoint(at));
    Step(20);  // the piece eases under the pointer
    return ColourAt(renderer, *world, crew->Visual->Position());
  };
  const Rgb refused = holdOver({0, 0});  // not a deck place
  const Rgb accepted = holdOver(grid->ConnectionCells.front());
  SCOPED_TRACE("refused (" + std::to_string(refused.r) + "," + std::to_string(refused.g) +
               ") accepted (" + std::to_string(accepted.r) + "," + std::to_string(accepted.g) +
               ")");
  EXPECT_GT(refused.r - refused.g, 40);
  EXPECT_GT(accepted.g - accepted.r, 40);

  ASSERT_NE(inv->SellText, nullptr);
  EXPECT_GT(inv->SellText->SortingLayerIndex(), SortingLayer::IndexOf("PieceDrag"));
  Input::QueueRelease(cam->WorldToScreenPoint(grid->AnchorWorldPosition({0, 0}, 0)));
  Step(10);
}
