// Which colliders take part in queries, how hits are ordered and filtered by layer, the hit
// limit of OverlapCircle, and the registry's life with its objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {

constexpr float k_frame = 1 / 30.0f;

bool InRegistry(const Collider2D* c) {
  const auto& all = Physics2D::Colliders();
  return std::find(all.begin(), all.end(), c) != all.end();
}

// A unit box at the origin on its own object, at depth z.
BoxCollider2D* UnitBox(World& w, const std::string& name, float z = 0, Object* parent = nullptr) {
  Object* o = w.Create(name, parent);
  o->localPosition = {0, 0, z};
  return o->AddComponent<BoxCollider2D>();
}

TEST(Physics2D, OnlyEnabledCollidersOnActiveLiveObjectsAreHit) {
  World w;
  Object* board = w.Create("board");
  BoxCollider2D* cell = UnitBox(w, "cell", 0, board);
  BoxCollider2D* other = UnitBox(w, "other", -1);
  std::vector<Collider2D*> hits;

  EXPECT_EQ(Physics2D::Raycast({0, 0}, hits), 2);
  cell->SetEnabled(false);
  EXPECT_FALSE(InRegistry(cell));
  EXPECT_EQ(Physics2D::Raycast({0, 0}), other);
  cell->SetEnabled(true);
  EXPECT_EQ(Physics2D::Raycast({0, 0}), cell);

  board->SetActive(false);  // an inactive parent hides its children's colliders
  EXPECT_EQ(Physics2D::Raycast({0, 0}), other);
  Collider2D* found[4];
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1, Physics2D::k_allLayers, found, 4), 1);
  board->SetActive(true);
  EXPECT_EQ(Physics2D::Raycast({0, 0}), cell);

  // A collider added to an inactive object joins only when the object is activated.
  Object* hidden = w.Create("hidden");
  hidden->SetActive(false);
  auto* late = hidden->AddComponent<CircleCollider2D>();
  late->offset = {5, 5};
  EXPECT_EQ(Physics2D::Raycast({5, 5}), nullptr);
  hidden->SetActive(true);
  EXPECT_EQ(Physics2D::Raycast({5, 5}), late);

  // A destroyed object is no longer hit at once, and leaves the registry at the end of the frame.
  w.Destroy(board);
  EXPECT_EQ(Physics2D::Raycast({0, 0}), other);
  w.Step(k_frame);
  EXPECT_FALSE(InRegistry(cell));
  EXPECT_TRUE(InRegistry(other));
}

TEST(Physics2D, CollidersLeaveTheRegistryWithTheirObjectsAndWorld) {
  size_t before = Physics2D::Colliders().size();
  {
    World w;
    Object* ship = w.Create("ship");
    auto* hull = ship->AddComponent<BoxCollider2D>();
    Object* deck = w.Create("deck", ship);
    deck->AddComponent<CircleCollider2D>();
    EXPECT_EQ(Physics2D::Colliders().size(), before + 2);
    w.DestroyImmediate(deck);
    EXPECT_EQ(Physics2D::Colliders().size(), before + 1);
    EXPECT_TRUE(InRegistry(hull));
    w.Create("spare")->AddComponent<BoxCollider2D>();
    // Loading a scene destroys every object that does not survive it.
    w.RegisterScene("Menu", [](World&) {});
    w.LoadSceneNow("Menu");
    EXPECT_EQ(Physics2D::Colliders().size(), before);
    w.Create("menu")->AddComponent<BoxCollider2D>();
  }
  EXPECT_EQ(Physics2D::Colliders().size(), before);  // the world's teardown empties it
}

TEST(Physics2D, TopmostIsLargestZThenMostRecentlyEnabled) {
  World w;
  BoxCollider2D* back = UnitBox(w, "back", -1);
  BoxCollider2D* front = UnitBox(w, "front", 2);
  BoxCollider2D* first = UnitBox(w, "first", 0);
  BoxCollider2D* second = UnitBox(w, "second", 0);
  EXPECT_EQ(Physics2D::Raycast({0, 0}), front);

  std::vector<Collider2D*> hits;
  EXPECT_EQ(Physics2D::Raycast({0, 0}, hits), 4);
  EXPECT_EQ(hits, (std::vector<Collider2D*>{front, second, first, back}));

  // Re-enabling makes a collider the most recent among equal depths.
  first->SetEnabled(false);
  first->SetEnabled(true);
  Physics2D::Raycast({0, 0}, hits);
  EXPECT_EQ(hits, (std::vector<Collider2D*>{front, first, second, back}));

  // Depth is the world z: a parent's z adds to its child's.
  Object* raised = w.Create("raised");
  raised->localPosition = {0, 0, 3};
  BoxCollider2D* child = UnitBox(w, "child", 0, raised);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), child);

  Collider2D* found[8];
  ASSERT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, Physics2D::k_allLayers, found, 8), 5);
  EXPECT_EQ(std::vector<Collider2D*>(found, found + 5),
            (std::vector<Collider2D*>{child, front, first, second, back}));
}

// Names the layers as a game does at start-up; Physics2D::Reset puts the engine's table back.
struct NamedLayers {
  NamedLayers() {
    for (auto [layer, name] :
         {std::pair{8, "Board"}, std::pair{9, "Piece"}, std::pair{10, "Inventory"},
          std::pair{11, "Ship"}, std::pair{12, "Enemy"}})
      Physics2D::SetLayerName(layer, name);
  }
  ~NamedLayers() { Physics2D::Reset(); }
};

TEST(Physics2D, LayerMasksSelectColliders) {
  NamedLayers named;
  World w;
  BoxCollider2D* cell = UnitBox(w, "cell", 0);
  cell->layer = Physics2D::NameToLayer("Board");
  BoxCollider2D* piece = UnitBox(w, "piece", 1);
  piece->layer = Physics2D::NameToLayer("Piece");
  BoxCollider2D* enemy = UnitBox(w, "enemy", 2);
  enemy->layer = Physics2D::NameToLayer("Enemy");
  BoxCollider2D* stray = UnitBox(w, "stray", 3);
  stray->layer = 40;  // outside 0..31: matches no mask

  uint32_t segmentMask = Physics2D::LayerMask("Board", "Piece");
  EXPECT_EQ(segmentMask, (1u << 8) | (1u << 9));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, segmentMask), piece);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, Physics2D::LayerMask("Board")), cell);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, Physics2D::LayerMask("UI")), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 0), nullptr);
  EXPECT_EQ(Physics2D::Raycast({0, 0}), enemy);  // all layers by default, the stray excluded

  Collider2D* found[4];
  ASSERT_EQ(Physics2D::OverlapCircle({0.3f, 0.3f}, 0.4f, segmentMask, found, 4), 2);
  EXPECT_EQ(found[0], piece);
  EXPECT_EQ(found[1], cell);

  // Triggers answer queries unless the game turns that off.
  enemy->isTrigger = true;
  EXPECT_EQ(Physics2D::Raycast({0, 0}), enemy);
  Physics2D::queriesHitTriggers = false;
  EXPECT_EQ(Physics2D::Raycast({0, 0}), piece);
  Physics2D::queriesHitTriggers = true;
}

TEST(Physics2D, LayerTable) {
  // The engine names only its own layers; the game's names are the game's to give.
  EXPECT_EQ(Physics2D::NameToLayer("Default"), 0);
  EXPECT_EQ(Physics2D::NameToLayer("UI"), 5);
  EXPECT_EQ(Physics2D::NameToLayer("Board"), -1);
  NamedLayers named;
  struct Named {
    const char* name;
    int layer;
  };
  for (Named n : {Named{"Default", 0}, Named{"UI", 5}, Named{"Board", 8}, Named{"Piece", 9},
                  Named{"Inventory", 10}, Named{"Ship", 11}, Named{"Enemy", 12}, Named{"board", -1},
                  Named{"", -1}, Named{"Nothing", -1}}) {
    SCOPED_TRACE(n.name);
    EXPECT_EQ(Physics2D::NameToLayer(n.name), n.layer);
    if (n.layer >= 0) {
      EXPECT_EQ(Physics2D::LayerToName(n.layer), n.name);
    }
  }
  EXPECT_EQ(Physics2D::LayerToName(3), "");
  EXPECT_EQ(Physics2D::LayerToName(32), "");
  EXPECT_EQ(Physics2D::LayerMask("Piece", "Nothing"), 1u << 9);
  EXPECT_EQ(Physics2D::LayerMask(std::string("Ship")), 1u << 11);

  Physics2D::SetLayerName(20, "Effects");  // the table grows with the game
  EXPECT_EQ(Physics2D::NameToLayer("Effects"), 20);
  EXPECT_EQ(Physics2D::LayerMask("Effects", "Default"), (1u << 20) | 1u);
  Physics2D::SetLayerName(20, "");
  EXPECT_EQ(Physics2D::NameToLayer("Effects"), -1);
  Physics2D::SetLayerName(-1, "Nowhere");  // ignored
  EXPECT_EQ(Physics2D::NameToLayer("Nowhere"), -1);
}

// The drag search asks for at most 16 hits: with more overlapping colliders it gets the 16
// topmost, in order, and nothing is written past the room it gave.
TEST(Physics2D, OverlapCircleKeepsTheTopmostWithinItsRoom) {
  World w;
  std::vector<Collider2D*> byDepth;  // topmost first
  for (int i = 0; i < 20; ++i) {
    // Enabled in a shuffled depth order, so the limit cannot rely on registry order.
    float z = static_cast<float>((i * 7) % 20);
    byDepth.push_back(UnitBox(w, "box" + std::to_string(i), z));
  }
  std::sort(byDepth.begin(), byDepth.end(),
            [](Collider2D* a, Collider2D* b) { return a->Depth() > b->Depth(); });

  for (int room : {16, 3, 1, 20, 25}) {
    SCOPED_TRACE("room " + std::to_string(room));
    Collider2D* found[26];
    std::fill(std::begin(found), std::end(found), nullptr);
    int count = Physics2D::OverlapCircle({0, 0}, 0.4f, Physics2D::k_allLayers, found, room);
    int expected = std::min(room, 20);
    ASSERT_EQ(count, expected);
    EXPECT_EQ(std::vector<Collider2D*>(found, found + count),
              std::vector<Collider2D*>(byDepth.begin(), byDepth.begin() + expected));
    EXPECT_EQ(found[room], nullptr);
  }
  Collider2D* none[1] = {nullptr};
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.4f, Physics2D::k_allLayers, none, 0), 0);
  EXPECT_EQ(none[0], nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.4f, Physics2D::k_allLayers, nullptr, 16), 0);
  EXPECT_EQ(Physics2D::OverlapCircle({9, 9}, 0.4f, Physics2D::k_allLayers, none, 1), 0);
}

}  // namespace
