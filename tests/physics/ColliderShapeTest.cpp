// What each hit-area shape contains, through the real queries on real objects: a table of
// shapes x points and circles, including edges, rotated and scaled shapes and capsule ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {

using Build = std::function<Collider2D*(World&)>;

// A shape on an object at `pos`, turned by `rotation` degrees, under a parent scaled by
// `parentScale` (1 = no parent).
struct Placement {
  // Handed to SetPosition. Every case with a scaled parent leaves it at the origin, so the table
  // does not test how a scaled parent affects a position.
  Vec2 pos{0, 0};
  float rotation = 0;
  Vec2 parentScale{1, 1};
  // Place does not use this; each builder copies it to its collider. It is in the object's own
  // frame, so it turns and scales with it: {1, 0} turned by 90 lands at {0, 1}, and under a parent
  // scaled by -2 in x it lands at {-2, 0}.
  Vec2 offset{0, 0};
};

// Builds only the object and its frame; the caller adds the collider and sets the offset.
Object* Place(World& w, const Placement& p) {
  Object* parent = nullptr;
  // At scale 1 the shape is a root object, so the plain cases run without a parent in the chain.
  if (p.parentScale != Vec2{1, 1}) {
    parent = w.Create("parent");
    parent->localScale = {p.parentScale.x, p.parentScale.y, 1};
  }
  Object* o = w.Create("shape", parent);
  o->SetPosition({p.pos.x, p.pos.y, 0});
  o->localRotation = p.rotation;
  return o;
}

// Nothing is created here: the returned function makes the object and collider once a World is
// passed in. It captures by value because the table is filled before any test runs, and the
// arguments are gone by the time a case calls it.
Build Box(Vec2 size, Placement p = {}) {
  return [=](World& w) {
    auto* c = Place(w, p)->AddComponent<BoxCollider2D>();
    c->size = size;
    c->offset = p.offset;
    return c;
  };
}
Build Circle(float radius, Placement p = {}) {
  return [=](World& w) {
    auto* c = Place(w, p)->AddComponent<CircleCollider2D>();
    c->radius = radius;
    c->offset = p.offset;
    return c;
  };
}
// The size across `dir` gives the cap diameter, and the length along it never falls below that.
// {1, 0.2} Vertical is thus a circle of radius 0.5, which is why {0, 0.45} hits.
Build Capsule(Vec2 size, CapsuleDirection2D dir, Placement p = {}) {
  return [=](World& w) {
    auto* c = Place(w, p)->AddComponent<CapsuleCollider2D>();
    c->size = size;
    c->direction = dir;
    c->offset = p.offset;
    return c;
  };
}

constexpr auto V = CapsuleDirection2D::Vertical;
constexpr auto H = CapsuleDirection2D::Horizontal;

struct ShapeCase {
  const char* name;
  Build shape;
  Vec2 at;
  // A negative value also acts as a point, but goes only through the circle queries.
  float radius;  // 0: a point query
  bool hit;
};

// Near misses are worked out by distance. From {0.8, 0.8} the box corner {0.5, 0.5} is 0.424 away,
// so radius 0.4 misses and 0.45 hits. From the cap centre {0, 0.75}, {0.2, 0.95} is 0.283 away,
// outside the 0.25 cap, while {0.15, 0.9} is 0.212 away, inside. A circle under scale {1, 3} takes
// 3 on both axes: radius 1.5 covers {1.4, 0}.
const std::vector<ShapeCase> k_cases = {
    // Box 1 x 1 at the origin.
    {"box centre", Box({1, 1}), {0, 0}, 0, true},
    {"box edge", Box({1, 1}), {0.5f, 0}, 0, true},
    {"box corner", Box({1, 1}), {-0.5f, 0.5f}, 0, true},
    {"box just outside", Box({1, 1}), {0.501f, 0}, 0, false},
    {"box board cell", Box({0.78f, 0.78f}, {{1.17f, 0.39f}}), {1.5f, 0.7f}, 0, true},
    {"box off-centre by offset", Box({1, 1}, {.offset = {2, 0}}), {2.4f, 0}, 0, true},
    {"box offset leaves origin", Box({1, 1}, {.offset = {2, 0}}), {0, 0}, 0, false},
    // Rotated 45 degrees: the corners reach 0.707 along the axes, the edges pass (0.354, 0.354).
    {"rotated box corner on x", Box({1, 1}, {.rotation = 45}), {0.7f, 0}, 0, true},
    {"rotated box outside old corner", Box({1, 1}, {.rotation = 45}), {0.45f, 0.45f}, 0, false},
    {"rotated box 90 swaps extents", Box({2, 0.5f}, {.rotation = 90}), {0, 0.9f}, 0, true},
    {"rotated box 90 swaps extents (x)", Box({2, 0.5f}, {.rotation = 90}), {0.9f, 0}, 0, false},
    {"rotated box edge", Box({2, 0.5f}, {.rotation = 90}), {0.25f, 1}, 0, true},
    {"rotation turns the offset",
     Box({0.2f, 0.2f}, {.rotation = 90, .offset = {1, 0}}),
     {0, 1},
     0,
     true},
    // Parent scaled (2, 3): a 1 x 1 box spans x in [-1, 1], y in [-1.5, 1.5].
    {"scaled box inside", Box({1, 1}, {.parentScale = {2, 3}}), {0.9f, 1.4f}, 0, true},
    {"scaled box edge", Box({1, 1}, {.parentScale = {2, 3}}), {1, 1.5f}, 0, true},
    {"scaled box outside", Box({1, 1}, {.parentScale = {2, 3}}), {1.1f, 0}, 0, false},
    {"mirrored parent", Box({1, 1}, {.parentScale = {-2, 1}, .offset = {1, 0}}), {-2, 0}, 0, true},
    // Circle of radius 0.5.
    {"circle centre", Circle(0.5f, {{3, -2}}), {3, -2}, 0, true},
    {"circle edge", Circle(0.5f), {0, -0.5f}, 0, true},
    {"circle diagonal outside", Circle(0.5f), {0.36f, 0.36f}, 0, false},
    {"circle scaled by the larger factor",
     Circle(0.5f, {.parentScale = {1, 3}}),
     {1.4f, 0},
     0,
     true},
    // Vertical capsule 0.5 x 2: caps of radius 0.25 centred at y = +-0.75.
    {"capsule middle side", Capsule({0.5f, 2}, V), {0.25f, 0}, 0, true},
    {"capsule top end", Capsule({0.5f, 2}, V), {0, 1}, 0, true},
    {"capsule past the end", Capsule({0.5f, 2}, V), {0, 1.01f}, 0, false},
    {"capsule cut corner", Capsule({0.5f, 2}, V), {0.2f, 0.95f}, 0, false},
    {"capsule inside the cap", Capsule({0.5f, 2}, V), {0.15f, 0.9f}, 0, true},
    {"capsule horizontal end", Capsule({2, 0.5f}, H), {-1, 0}, 0, true},
    {"capsule horizontal cut corner", Capsule({2, 0.5f}, H), {0.95f, 0.2f}, 0, false},
    {"capsule vertical turned 90", Capsule({0.5f, 2}, V, {.rotation = 90}), {-0.95f, 0}, 0, true},
    {"capsule of a square is a circle", Capsule({0.78f, 0.78f}, V), {0.27f, 0.27f}, 0, true},
    {"capsule of a square, corner", Capsule({0.78f, 0.78f}, V), {0.3f, 0.3f}, 0, false},
    {"capsule short along its direction", Capsule({1, 0.2f}, V), {0, 0.45f}, 0, true},
    {"capsule scaled parent", Capsule({0.5f, 2}, V, {.parentScale = {1, 2}}), {0, 1.9f}, 0, true},
    // Circles against shapes: touching counts.
    {"circle touches box edge", Box({1, 1}), {0.9f, 0}, 0.4f, true},
    {"circle short of box edge", Box({1, 1}), {0.95f, 0}, 0.4f, false},
    {"circle misses box corner", Box({1, 1}), {0.8f, 0.8f}, 0.4f, false},
    {"circle reaches box corner", Box({1, 1}), {0.8f, 0.8f}, 0.45f, true},
    {"circle around the box", Box({0.2f, 0.2f}), {0, 0}, 5, true},
    {"circles touching", Circle(0.5f), {1, 0}, 0.5f, true},
    {"circles apart", Circle(0.5f), {1.01f, 0}, 0.5f, false},
    {"circle reaches capsule cap", Capsule({0.5f, 2}, V), {0, 1.3f}, 0.31f, true},
    {"circle misses capsule cap", Capsule({0.5f, 2}, V), {0.3f, 1.2f}, 0.2f, false},
    {"circle reaches rotated box", Box({1, 1}, {.rotation = 45}), {1, 0}, 0.3f, true},
    {"negative radius is a point", Box({1, 1}), {0.5f, 0}, -1, true},
};

TEST(ColliderShapes, PointsAndCirclesAgainstEveryShape) {
  for (const auto& c : k_cases) {
    SCOPED_TRACE(c.name);
    // A new World for each case: colliders share one registry and leave it with their world, so
    // earlier shapes cannot be counted here.
    World w;
    Collider2D* collider = c.shape(w);
    // Left unset, so the count must be checked before the first entry is read. Room for more than
    // one lets an unexpected extra collider show up in the count.
    Collider2D* found[16];
    int count = Physics2D::OverlapCircle(c.at, c.radius, Physics2D::k_allLayers, found, 16);
    EXPECT_EQ(count == 1 && found[0] == collider, c.hit);
    // The same question put straight to the collider, without the registry or layer filter; both
    // paths must agree.
    EXPECT_EQ(collider->OverlapCircle(c.at, c.radius), c.hit);
    if (c.radius == 0) {
      EXPECT_EQ(Physics2D::OverlapPoint(c.at) == collider, c.hit);
      EXPECT_EQ(Physics2D::Raycast(c.at) == collider, c.hit);
    }
  }
}

// The shape follows its object when it moves, turns or scales after the collider was added.
TEST(ColliderShapes, ShapeFollowsTheObjectFrameAfterFrame) {
  World w;
  Object* o = w.Create("piece");
  auto* box = o->AddComponent<BoxCollider2D>();
  // Spans x from -0.5 to 0.5 and y from -0.1 to 0.1, so a probe at 0.45 tells the long axis from
  // the short one.
  box->size = {1, 0.2f};
  EXPECT_EQ(Physics2D::Raycast({0.45f, 0}), box);
  o->localPosition = {2, 0, 0};
  w.Step(1 / 30.0f);
  EXPECT_EQ(Physics2D::Raycast({0.45f, 0}), nullptr);
  EXPECT_EQ(Physics2D::Raycast({2.45f, 0}), box);
  // No Step follows this turn or the scaling below, so the queries must use the object's current
  // frame. The box now reaches 0.1 in x and 0.5 in y around {2, 0}.
  o->localRotation = 90;
  EXPECT_EQ(Physics2D::Raycast({2.45f, 0}), nullptr);
  EXPECT_EQ(Physics2D::Raycast({2, 0.45f}), box);
  // Scale applies along the object's own axes before the turn: the local x length becomes 3 and
  // points along world y, reaching 1.5. Scaling world x instead would leave the reach at 0.5 and
  // miss 1.45.
  o->localScale = {3, 1, 1};
  EXPECT_EQ(Physics2D::Raycast({2, 1.45f}), box);
}

}  // namespace
