// A returning player's build phase, played through the automation script on the real game: the
// free ship onto the board, a crew piece on and off the deck, and selling. Everything is read
// from the state dump. Merges, the last ship and the reroll's two coins are case tables of the
// board, strip and shop scenes (DragStripTest, InventoryTest, ShopTest).
#include <algorithm>
#include <set>

#include "Game/PieceData.h"
#include "tests/scenes/PlaythroughRun.h"

using namespace playthrough;

namespace {

bool IsShipKind(const std::string& type) {
  for (const PieceData& p : PieceData::PieceList())
    if (std::string(ToString(p.Type)) == type) return p.SuperType == PieceSuperType::Ship;
  return false;
}

std::set<std::pair<int, int>> CellSet(const json& cells) {
  std::set<std::pair<int, int>> out;
  for (const json& c : cells) out.insert({c[0].get<int>(), c[1].get<int>()});
  return out;
}

std::string Feedback(const json& d, int x, int y) {
  for (const json& f : d["board"]["feedback"])
    if (f["x"] == x && f["y"] == y) return f["color"];
  return "none";
}

class BuildPhase : public PlaythroughRun {
 protected:
  void SetUp() override { Start(Profile::Returning); }

  // Press on `from`, glide to `to` and hold there: the state while a finger rests over a spot.
  void HoldOver(Point from, Point to) {
    std::string lines = fmt::format("press {} {}\n", from.x, from.y);
    for (int i = 1; i <= 6; ++i)
      lines += fmt::format("move {} {}\n", from.x + (to.x - from.x) * float(i) / 6,
                           from.y + (to.y - from.y) * float(i) / 6);
    Play(lines + "wait 0.4");
  }
  void ReleaseAt(Point at) { Play(fmt::format("release {} {}\nwait 0.6", at.x, at.y)); }

  static constexpr Point k_sellCorner{-2.6f, -5.3f};
};

}  // namespace

TEST_F(BuildPhase, TheFreeShipGoesFromTheStripOntoTheBoard) {
  json d = Dump();
  ASSERT_EQ(d["scene"], "Game");
  EXPECT_EQ(d["battle"]["State"], "Buy");
  EXPECT_EQ(d["battle"]["Wave"], 0);
  EXPECT_EQ(Coins(d), 10);
  EXPECT_EQ(d["battle"]["Ammo"], 3);
  EXPECT_FALSE(d["tutorial"]["popup"]) << "a returning player never sees the intro";
  EXPECT_EQ(d["tutorial"]["hand"]["mode"], "none");
  // The first stock: two offers on the first stages, and no ship among them.
  const json& offers = d["shop"]["offers"];
  ASSERT_EQ(offers.size(), 4u);
  for (int slot : {0, 1}) {
    ASSERT_FALSE(offers[size_t(slot)].is_null()) << slot;
    EXPECT_FALSE(IsShipKind(offers[size_t(slot)]["Type"])) << offers[size_t(slot)];
  }
  EXPECT_TRUE(offers[2].is_null());
  EXPECT_TRUE(offers[3].is_null());

  ASSERT_EQ(d["inventory"].size(), 1u);
  const json ship = d["inventory"][0];
  EXPECT_EQ(ship["Type"], "basic_ship_1");
  EXPECT_EQ(ship["Level"], 0);
  EXPECT_TRUE(d["board"]["pieces"].empty());

  Play(DragLine(ship, Cell(d, 2, 3)));
  d = Dump();
  EXPECT_TRUE(d["inventory"].empty());
  ASSERT_EQ(d["board"]["pieces"].size(), 1u);
  const json placed = d["board"]["pieces"][0];
  EXPECT_EQ(placed["id"], ship["id"]);
  EXPECT_EQ(placed["Coords"], json::array({2, 3}));
  // It offers its deck places, and nothing is coloured once the drop is over.
  std::set<std::pair<int, int>> deck;
  for (Vector2Int c : PieceData::Find(PieceType::basic_ship_1)->ConnectionData)
    deck.insert({2 + c.x, 3 + c.y});
  EXPECT_EQ(CellSet(d["board"]["connectionCells"]), deck);
  EXPECT_TRUE(d["board"]["feedback"].empty());
}

TEST_F(BuildPhase, ACrewPieceStandsOnADeckPlaceAndIsRefusedInRedOffIt) {
  json d = Dump();
  Play(DragLine(Strip(d, "basic_ship_1"), Cell(d, 2, 3)));  // deck places (2,4) and (3,4)
  ASSERT_TRUE(Buy("Swordman"));
  d = Dump();
  EXPECT_EQ(Coins(d), 7);
  const json crew = Strip(d, "Swordman");
  ASSERT_FALSE(crew.is_null());

  // Off the deck: the cell under the finger is red, and the release sends the piece back.
  HoldOver(At(crew["world"]), Cell(d, 6, 6));
  d = Dump();
  EXPECT_TRUE(d["board"]["dragging"]);
  EXPECT_EQ(Feedback(d, 6, 6), "bad");
  ReleaseAt(Cell(d, 6, 6));
  d = Dump();
  EXPECT_TRUE(OnBoard(d, "Swordman").is_null());
  EXPECT_FALSE(Strip(d, "Swordman").is_null());
  EXPECT_TRUE(d["board"]["feedback"].empty());
  EXPECT_EQ(d["board"]["refusal"], "No deck place here") << "the refusal says why";

  // On a deck place: green while held, and there it stands.
  HoldOver(At(Strip(d, "Swordman")["world"]), Cell(d, 3, 4));
  d = Dump();
  EXPECT_EQ(Feedback(d, 3, 4), "ok");
  ReleaseAt(Cell(d, 3, 4));
  d = Dump();
  const json placed = OnBoard(d, "Swordman");
  ASSERT_FALSE(placed.is_null());
  EXPECT_EQ(placed["Coords"], json::array({3, 4}));
  EXPECT_TRUE(d["inventory"].empty());
  EXPECT_EQ(Coins(d), 7);
  EXPECT_TRUE(d["board"]["refusal"].is_null()) << "a new drag takes the old line away";

  // Onto a piece of another kind: the place is taken, and the line says so until it fades.
  ASSERT_TRUE(Buy("Bomber"));
  d = Dump();
  Play(DragLine(Strip(d, "Bomber"), Cell(d, 3, 4)));
  d = Dump();
  EXPECT_FALSE(Strip(d, "Bomber").is_null());
  EXPECT_EQ(d["board"]["refusal"], "Place taken");
  Play("wait 2.5");
  EXPECT_TRUE(Dump()["board"]["refusal"].is_null());
}

TEST_F(BuildPhase, SellingPaysThePieceValueOnlyPastTheReleaseLine) {
  json d = Dump();
  Play(DragLine(Strip(d, "basic_ship_1"), Cell(d, 2, 3)));
  ASSERT_TRUE(Buy("Swordman"));
  d = Dump();
  ASSERT_EQ(Coins(d), 7);
  const int value = PieceData::Find(PieceType::Swordman)->Value();  // 2: half of 3, rounded up

  // Between the preview's edge (x < -1.5) and the release's (x < -2.0): offered, not sold.
  HoldOver(At(Strip(d, "Swordman")["world"]), Point{-1.8f, -5.0f});
  d = Dump();
  EXPECT_TRUE(d["sell"]["shown"]);
  EXPECT_EQ(d["sell"]["text"], fmt::format("SELL\n{}<sprite=1>", value));
  ReleaseAt(Point{-1.8f, -5.0f});
  d = Dump();
  EXPECT_EQ(Coins(d), 7);
  EXPECT_FALSE(Strip(d, "Swordman").is_null());
  EXPECT_FALSE(d["sell"]["shown"]);

  // Deep in the corner: sold for its value.
  HoldOver(At(Strip(d, "Swordman")["world"]), k_sellCorner);
  ReleaseAt(k_sellCorner);
  d = Dump();
  EXPECT_EQ(Coins(d), 7 + value);
  EXPECT_TRUE(Strip(d, "Swordman").is_null());
  EXPECT_TRUE(OnBoard(d, "Swordman").is_null());
}
