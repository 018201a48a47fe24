#include <gtest/gtest.h>

#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "GameSceneFixture.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// The strip's backdrop and every waiting piece's picture, world units.
struct StripView {
  Rect backdrop;
  std::vector<Rect> pieces;
};

StripView Look() {
  StripView v;
  Inventory* inv = Inventory::s_Instance;
  v.backdrop = inv->_background->WorldBounds();
  for (const Piece* p : inv->ShopList) v.pieces.push_back(p->PieceRenderer->WorldBounds());
  return v;
}

}  // namespace

// The strip holds what waits in it: a three-row ship shrinks the row until it stands inside the
// strip's height instead of over the income labels, and a row of more than eight columns shrinks
// until it fits the strip's width; every piece keeps the same scale as its neighbours.
TEST_F(GameSceneFixture, TheStripHoldsTallShipsAndLongRows) {
  struct Case {
    const char* name;
    std::vector<PieceType> pieces;
  };
  for (const Case& c : {Case{"a three-row ship", {PieceType::sniper_ship}},
                        Case{"twelve columns",
                             {PieceType::Cannon, PieceType::Cannon, PieceType::Cannon,
                              PieceType::gold_ship, PieceType::Swordman}},
                        Case{"both",
                             {PieceType::sniper_ship, PieceType::Cannon, PieceType::Cannon,
                              PieceType::stealth_ship}}}) {
    SCOPED_TRACE(c.name);
    Open();
    Inventory* inv = Inventory::s_Instance;
    ASSERT_NE(inv, nullptr);
    for (PieceType t : c.pieces) inv->AddPiece(inv->CreatePiece(*PieceData::Find(t)));
    Step(30);
    const StripView v = Look();
    const float slack = 0.05f;
    float left = 1e9f, right = -1e9f;
    for (const Rect& r : v.pieces) {
      EXPECT_LE(r.y + r.height, v.backdrop.y + v.backdrop.height + slack);
      EXPECT_GE(r.y, v.backdrop.y - slack);
      left = std::min(left, r.x);
      right = std::max(right, r.x + r.width);
    }
    EXPECT_GE(left, v.backdrop.x - slack);
    EXPECT_LE(right, v.backdrop.x + v.backdrop.width + slack);
    Close();
  }
}
