// Pieces on a real board: pictures and hit boxes over the footprint of every kind, the pieces a
// ship counts as standing on it, the connection tint, merge hints, and the hand-over of a ship
// and its crew to combat.
#include <algorithm>

#include "Game/Combat.h"
#include "Game/CombatShip.h"
#include "Game/ShipManager.h"
#include "Game/Troop.h"
#include "Managers/GameManager.h"
#include "Managers/TroopManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/game/BattleScene.h"
#include "tests/game/BoardTestScene.h"

using namespace engine;

namespace {

class Pieces : public BoardTestScene {
 protected:
  // The piece whose hit box is topmost at a world point, or null.
  Piece* HitAt(Vec3 w) const {
    Collider2D* c = Physics2D::OverlapPoint(w.xy(), Physics2D::LayerBit(scenes::k_pieceLayer));
    return c ? c->GetObject()->GetComponentInParent<Piece>() : nullptr;
  }
  static void RefreshArrows() {
    Piece::DeactivateArrows();
    for (Piece* p : std::vector<Piece*>(Piece::s_AllPieces)) p->UpdateArrow();
  }
};

}  // namespace

TEST_F(Pieces, PicturesAndHitBoxesCoverTheFootprintOfEveryKind) {
  for (const PieceData& record : PieceData::PieceList()) {
    SCOPED_TRACE(std::string(ToString(record.Type)));
    const Vector2Int anchor{2, 2};
    // Crew, weapons and cargo need deck places: a submarine at (2,4) offers the 3 x 2 block
    // (2,2) to (4,3) below its hull.
    Piece* deck = record.SuperType == PieceSuperType::Ship
                      ? nullptr
                      : PlaceNew(PieceType::stealth_ship, {2, 4});
    Piece* p = PlaceNew(record.Type, anchor);
    ASSERT_EQ(p->Coords, anchor);
    int maxX = 0, maxY = 0;
    for (Vector2Int v : p->Footprint) maxX = std::max(maxX, v.x), maxY = std::max(maxY, v.y);
    for (int x = 0; x <= maxX; ++x)
      for (int y = 0; y <= maxY; ++y) {
        const bool covered = std::find(p->Footprint.begin(), p->Footprint.end(),
                                       Vector2Int{x, y}) != p->Footprint.end();
        EXPECT_EQ(HitAt(CellWorld(anchor + Vector2Int{x, y})) == p, covered)
            << "cell (" << x << ", " << y << ")";
      }
    // The base tile spans the footprint's cells (lifted 0.05 above the board).
    Rect r = p->PieceRenderer->WorldBounds();
    Vec3 first = CellWorld(anchor), last = CellWorld(anchor + Vector2Int{maxX, maxY});
    EXPECT_NEAR(r.Center().x, (first.x + last.x) * 0.5f, 0.02f);
    EXPECT_NEAR(r.Center().y, (first.y + last.y) * 0.5f + 0.05f, 0.02f);
    EXPECT_NEAR(r.width, (maxX + 1) * 0.78f, 0.03f);
    for (Piece* q : {p, deck}) {
      if (!q) continue;
      grid->Vacate(q);
      world->DestroyImmediate(q->GetObject());
    }
    grid->RebuildConnectionMap();
  }
}

TEST_F(Pieces, PicturesFollowTheirRecordAndLevel) {
  Piece* p = Make(PieceType::Harpoon, 3);
  EXPECT_EQ(p->PieceRenderer->sprite->name, "base1x2_03");
  EXPECT_EQ(p->FrontRenderer->sprite->name, "harpoon_piece_03");
  EXPECT_EQ(p->FillRenderer->sprite->name, "harpoon_piece_03");
  EXPECT_EQ(p->Data.Height, 2);
  EXPECT_EQ(p->Data.Width, 1);
  p->UpgradePiece();
  EXPECT_EQ(p->FrontRenderer->sprite->name, "harpoon_piece_04");
  EXPECT_NE(Piece::s_AllPieces.end(),
            std::find(Piece::s_AllPieces.begin(), Piece::s_AllPieces.end(), p));
  EXPECT_NE(Make(PieceType::Swordman)->Id, p->Id) << "every piece has its own id";
}

TEST_F(Pieces, AShipCountsOnePieceOfEachKindTheHighestLevel) {
  Piece* ship = PlaceNew(PieceType::basic_ship_1, {2, 2});  // deck (2,3), (3,3)
  Piece* low = PlaceNew(PieceType::Swordman, {2, 3}, 1);
  Piece* high = PlaceNew(PieceType::Swordman, {3, 3}, 2);
  EXPECT_EQ(ship->GetBoundPieces(false), std::vector<Piece*>{high});
  high->Data.Level = 1;
  EXPECT_EQ(ship->GetBoundPieces(false), std::vector<Piece*>{low}) << "the first found on a tie";
  EXPECT_EQ(low->GetBoundPieces(false), std::vector<Piece*>{high}) << "ships left out";
  EXPECT_EQ(low->GetBoundPieces(true), (std::vector<Piece*>{high, ship}));
  Piece* waiting = Make(PieceType::Swordman);
  EXPECT_TRUE(waiting->GetBoundPieces(true).empty()) << "a piece off the board touches nothing";
}

TEST_F(Pieces, CrewOnADeckPlaceAwayFromTheHullIsTintedRed) {
  PlaceNew(PieceType::sniper_ship, {2, 2});  // hull (2,2) (3,2) (2,3) (2,4); deck (3,3) (3,4)
                                             // (3,5) (2,5)
  Piece* far = PlaceNew(PieceType::Swordman, {3, 5});
  Piece* near = PlaceNew(PieceType::Rifleman, {2, 5});  // two rows: (2,5), (2,6)
  EXPECT_EQ(far->PieceRenderer->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(near->PieceRenderer->color, Color::White());
  EXPECT_EQ(far->Coords, (Vector2Int{3, 5})) << "red, but it stays on the board";
}

TEST_F(Pieces, MergeHintsShowOnlyForMergesBeyondTheBestSoFar) {
  PlaceNew(PieceType::basic_ship_1, {2, 2});
  PlaceNew(PieceType::basic_ship_1, {2, 5});  // deck (2,6), (3,6)
  Piece* a = PlaceNew(PieceType::Swordman, {2, 3});
  Piece* b = PlaceNew(PieceType::Swordman, {3, 3});
  Piece* c = PlaceNew(PieceType::Bomber, {2, 6});
  RefreshArrows();
  EXPECT_TRUE(a->Arrow->ActiveSelf());
  EXPECT_TRUE(b->Arrow->ActiveSelf());
  EXPECT_FALSE(c->Arrow->ActiveSelf());
  EXPECT_TRUE(grid->ShipPieces[0]->Arrow->ActiveSelf()) << "two level-0 ships";

  Player::SetMaxMerge(1);  // the player has merged up to level 1 before
  RefreshArrows();
  EXPECT_FALSE(a->Arrow->ActiveSelf());
  EXPECT_FALSE(grid->ShipPieces[0]->Arrow->ActiveSelf());
  a->Data.Level = b->Data.Level = 1;
  RefreshArrows();
  EXPECT_TRUE(a->Arrow->ActiveSelf());

  a->Data.Level = b->Data.Level = 5;  // at the cap: no merge, no hint
  RefreshArrows();
  EXPECT_FALSE(a->Arrow->ActiveSelf());
  EXPECT_FALSE(b->Arrow->ActiveSelf());
}

TEST_F(Pieces, AShipGoesToCombatWithOneTroopPerKindOnItsMountPoints) {
  AddBattle();
  // Gold ship: hull (1,1) (2,1) (1,2) (3,1); deck (1,3) (2,2) (2,3) (3,2) (3,3).
  Piece* ship = PlaceNew(PieceType::gold_ship, {1, 1});
  PlaceNew(PieceType::Swordman, {1, 3}, 2);
  PlaceNew(PieceType::Swordman, {2, 2}, 1);
  PlaceNew(PieceType::Harpoon, {3, 2}, 1);  // (3,2) and (3,3)
  PlaceNew(PieceType::Ammo1x1, {2, 3});     // touches no hull; ammunition fields no unit anyway

  ship->InstantiateCombatShip();
  CombatShip* combatShip = ship->GetCombatShip();
  ASSERT_NE(combatShip, nullptr);
  EXPECT_EQ(combatShip->Piece, ship);
  StepSeconds(0.3f);  // the arrival starts and hands over the mount points
  ASSERT_EQ(combatShip->Troops.size(), 2u);
  const CombatShip::SlotList* crewSlots = combatShip->TroopSlots(PieceType::gold_ship);
  const CombatShip::SlotList* weaponSlots = combatShip->WeaponSlots(PieceType::gold_ship);
  ASSERT_TRUE(crewSlots && !crewSlots->empty() && weaponSlots && !weaponSlots->empty());
  struct Expected {
    PieceType type;
    int level;
    Vec3 slot;
  };
  const Expected expected[] = {{PieceType::Swordman, 2, (*crewSlots)[0]},
                               {PieceType::Harpoon, 1, (*weaponSlots)[0]}};
  for (size_t i = 0; i < 2; ++i) {
    Troop* troop = combatShip->Troops[i];
    EXPECT_EQ(troop->PieceData.Type, expected[i].type);
    EXPECT_EQ(troop->PieceData.Level, expected[i].level);
    EXPECT_EQ(troop->ParentShip, combatShip);
    EXPECT_EQ(troop->GetObject()->Parent(), combatShip->ShipRenderer->GetObject());
    EXPECT_FLOAT_EQ(troop->GetObject()->localScale.x, 0.82f);
    EXPECT_FLOAT_EQ(troop->GetObject()->localRotation, 10);
    EXPECT_EQ(troop->GetObject()->localPosition, expected[i].slot);
  }
}

TEST_F(Pieces, AShipLaunchedAgainFromItsPoolKeepsItsSize) {
  AddBattle();
  Piece* ship = PlaceNew(PieceType::basic_ship_1, {2, 2});
  ASSERT_NE(ShipManager::s_Instance, nullptr);
  ASSERT_NE(Combat::s_Instance, nullptr);
  const float rootScale = Combat::s_Instance->GetObject()->LossyScale().x;
  // Every wave hands the pool's ships back and launches them again: the same pooled ship must
  // come out at the same size each time (under the combat root, scaled by it only).
  for (int wave = 0; wave < 3; ++wave) {
    SCOPED_TRACE(wave);
    ship->InstantiateCombatShip();
    CombatShip* combatShip = ship->GetCombatShip();
    ASSERT_NE(combatShip, nullptr);
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(combatShip->GetObject()->LossyScale().x, rootScale);
    EXPECT_FLOAT_EQ(combatShip->GetObject()->localRotation, 0);
    ShipManager::s_Instance->Clean();
    Step();
  }
}
