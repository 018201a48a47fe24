// The fleet's layout at launch: ship pieces on a real board, the Battle button tapped, and every
// combat ship's place in the combat area compared with its slot (u, v), a fraction of the box
// between Combat's MinSpawnPos and MaxSpawnPos.
#include <vector>

#include "InventoryFixture.h"

using engine::Vec2;
using engine::Vec3;

namespace {

struct FleetCase {
  const char* name;
  std::vector<Vector2Int> ships;  // basic ships' anchors, in placement order
  Vector2Int crew;                // a crew piece on a deck place, so the button launches
  std::vector<Vec2> slots;        // each ship's slot, in placement order
  std::vector<Vec2> used;         // the slots in the order the layout takes them
};

const FleetCase k_fleets[] = {
    {"OneShipAtTheCentre", {{3, 3}}, {3, 4}, {{0.5f, 0.5f}}, {{0.5f, 0.5f}}},
    {"TwoShipsInOneRowKeepPlacementOrder",
     {{0, 2}, {4, 2}},
     {0, 3},
     {{0.5f, 0.75f}, {0.5f, 0.25f}},
     {{0.5f, 0.75f}, {0.5f, 0.25f}}},
    {"TwoShipsTheHigherOnTop",
     {{0, 1}, {4, 5}},
     {0, 2},
     {{0.5f, 0.25f}, {0.5f, 0.75f}},
     {{0.5f, 0.75f}, {0.5f, 0.25f}}},
    {"ThreeShipsTheRightmostAhead",
     {{0, 0}, {5, 3}, {2, 6}},
     {0, 1},
     {{0.25f, 0.25f}, {0.75f, 0.5f}, {0.25f, 0.75f}},
     {{0.75f, 0.5f}, {0.25f, 0.75f}, {0.25f, 0.25f}}},
    {"ThreeShipsSharingTheRightmostColumn",
     {{4, 0}, {4, 3}, {0, 6}},
     {4, 1},
     {{0.75f, 0.5f}, {0.25f, 0.25f}, {0.25f, 0.75f}},
     {{0.75f, 0.5f}, {0.25f, 0.75f}, {0.25f, 0.25f}}},
    {"FourShipsInTwoColumns",
     {{6, 0}, {0, 2}, {3, 4}, {0, 6}},
     {6, 1},
     {{0.75f, 0.35f}, {0.25f, 0.15f}, {0.75f, 0.65f}, {0.25f, 0.85f}},
     {{0.25f, 0.85f}, {0.25f, 0.15f}, {0.75f, 0.65f}, {0.75f, 0.35f}}},
    // Five and more: the board position seeds a slot of ShipPositions.
    {"FiveShipsOnTheirPreferredSlots",
     {{0, 0}, {0, 2}, {0, 4}, {3, 0}, {6, 6}},
     {0, 1},
     {{0, 0}, {0, 0.33f}, {0, 0.66f}, {0.5f, 0.25f}, {1, 1}},
     {{0, 0}, {0, 0.33f}, {0, 0.66f}, {0.5f, 0.25f}, {1, 1}}},
    // Taken slots push a ship up its column, then into the next column.
    {"SixShipsSearchingForFreeSlots",
     {{0, 0}, {1, 1}, {0, 2}, {0, 5}, {3, 3}, {0, 7}},
     {0, 1},
     {{0, 0}, {0, 0.33f}, {0, 0.66f}, {0, 1}, {0.5f, 0.5f}, {0.5f, 0.25f}},
     {{0, 0}, {0, 0.33f}, {0, 0.66f}, {0, 1}, {0.5f, 0.5f}, {0.5f, 0.25f}}},
};

class InventoryLaunchTest : public InventoryFixture,
                            public ::testing::WithParamInterface<FleetCase> {
 protected:
  void SetUp() override {
    InventoryFixture::SetUp();
    Build(/*withBattle=*/true);
    // The free starting ship stays in the strip: only the board's ships sail.
  }
  Vec3 SlotWorld(Vec2 slot) const {
    const Vec3 min = battle.minSpawnPos->Position(), max = battle.maxSpawnPos->Position();
    return {min.x + (max.x - min.x) * slot.x, min.y + (max.y - min.y) * slot.y, 0};
  }
};

TEST_P(InventoryLaunchTest, TheFleetTakesTheSlotsOfItsLayout) {
  const FleetCase& c = GetParam();
  for (Vector2Int anchor : c.ships) PlaceNew(PieceType::basic_ship_1, anchor);
  PlaceNew(PieceType::Swordman, c.crew);
  Seconds(0.3f);
  ASSERT_EQ(grid->ShipCount(), int(c.ships.size()));

  ASSERT_TRUE(Click("BattleButton"));
  const auto& fleet = ShipManager::s_Instance->Ships;
  ASSERT_EQ(fleet.size(), c.ships.size());
  for (size_t i = 0; i < fleet.size(); ++i) {
    EXPECT_EQ(fleet[i]->Piece->Coords, c.ships[i]);
    const Vec3 at = fleet[i]->GetObject()->Position();
    const Vec3 want = SlotWorld(c.slots[i]);
    EXPECT_NEAR(at.x, want.x, 1e-4f) << "ship " << i;
    EXPECT_NEAR(at.y, want.y, 1e-4f) << "ship " << i;
  }
  ASSERT_EQ(inv->usedPositions.size(), c.used.size());
  for (size_t i = 0; i < c.used.size(); ++i) EXPECT_EQ(inv->usedPositions[i], c.used[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Fleets, InventoryLaunchTest, ::testing::ValuesIn(k_fleets),
                         [](const auto& info) { return std::string(info.param.name); });

// With twelve ships the eleven slots run out: the last ship's slot stays (-1, -1), and it fights
// on the slot its board place prefers instead of outside the combat area.
TEST_F(InventoryFixture, ATwelfthShipSharesItsPreferredSlotInsideTheArea) {
  Build(/*withBattle=*/true);
  for (int y = 0; y < 4; ++y)
    for (int x : {0, 3, 6}) PlaceNew(PieceType::basic_ship_1, {x, y});
  PlaceNew(PieceType::Swordman, {0, 4});
  Seconds(0.3f);
  ASSERT_TRUE(Click("BattleButton"));

  const auto& fleet = ShipManager::s_Instance->Ships;
  ASSERT_EQ(fleet.size(), 12u);
  ASSERT_EQ(inv->usedPositions.size(), 12u);
  EXPECT_EQ(inv->usedPositions.back(), Vec2(-1, -1));
  const Vec3 min = battle.minSpawnPos->Position(), max = battle.maxSpawnPos->Position();
  for (const CombatShip* ship : fleet) {
    const Vec3 at = ship->GetObject()->Position();
    EXPECT_GE(at.x, min.x - 1e-4f);
    EXPECT_LE(at.x, max.x + 1e-4f);
    EXPECT_GE(at.y, min.y - 1e-4f);
    EXPECT_LE(at.y, max.y + 1e-4f);
  }
  // The last ship stood at (6, 3): column 2 of the slots, row 1, shared with another ship.
  const Vec3 last = fleet.back()->GetObject()->Position();
  EXPECT_NEAR(last.x, max.x, 1e-4f);
  EXPECT_NEAR(last.y, min.y + (max.y - min.y) * 0.33f, 1e-4f);
}

}  // namespace
