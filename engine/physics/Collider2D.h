#pragma once
// A 2D hit area on an Object, the common base of BoxCollider2D, CircleCollider2D and
// CapsuleCollider2D. Hit areas answer pointer and overlap queries (Physics2D); there is no
// simulation: nothing moves or collides on its own.
//
// Conventions:
// - The shape is given in the object's local space (`offset` and the shape's size, world units
//   at scale 1) and follows the object's world position, rotation and lossy scale. Shapes are
//   closed: a point exactly on the edge is inside (with a tolerance of k_edgeTolerance, so a
//   rotated edge still counts).
// - `layer` is 0..31 (names in Physics2D's layer table); a query's layer mask is a 32-bit set of
//   layers. A layer outside 0..31 matches no mask.
// - Only a collider that is enabled on an object active in the hierarchy, and not destroyed, takes
//   part: it joins Physics2D's registry in OnEnable and leaves it in OnDisable / OnDestroy.
// - Depth for "topmost": the object's world z; larger z is nearer the camera (which looks down -z
//   from positive z).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D : public Component {
 public:
  static constexpr float k_edgeTolerance = 1e-5f;  // world units

  Vec2 offset{0, 0};       // centre of the shape in the object's local space
  int layer = 0;           // 0..31, e.g. 9 "Piece"
  bool isTrigger = false;  // still answers queries unless Physics2D::queriesHitTriggers is off

  ~Collider2D() override;

  // Whether the world point lies in the shape (edge included).
  bool OverlapPoint(Vec2 point) const { return Distance(point) <= k_edgeTolerance; }
  // Whether the world circle touches or overlaps the shape.
  bool OverlapCircle(Vec2 center, float radius) const;
  // Distance in world units from a world point to the shape; 0 inside.
  virtual float Distance(Vec2 point) const = 0;

  // The object's world z (the depth used to order hits).
  float Depth() const;
  // Increases each time a collider joins the registry: the most recently enabled is largest.
  uint64_t EnableOrder() const { return _enableOrder; }
  bool Registered() const { return _registered; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 protected:
  // The shape's frame in the world: its centre, its unit axes (local x and y after the object's
  // world rotation) and the absolute lossy scale.
  struct Frame {
    Vec2 center, axisX, axisY, scale;
    // A world point in the frame's axes (unscaled): (along axisX, along axisY).
    Vec2 ToLocal(Vec2 p) const {
      Vec2 d = p - center;
      return {Vec2::Dot(d, axisX), Vec2::Dot(d, axisY)};
    }
  };
  Frame WorldFrame() const;

 private:
  friend class Physics2D;
  bool _registered = false;
  uint64_t _enableOrder = 0;
};

}  // namespace engine
