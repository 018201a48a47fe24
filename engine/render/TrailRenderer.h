#pragma once
// A trail: a ribbon left behind a moving object (projectiles' flight streaks).
//
// Each frame (LateUpdate, after the object has moved) the trail adds a point where the object is
// once it is at least minVertexDistance from the last one, and drops points older than `time`
// seconds. The ribbon runs from the object (start width and colour) back to its oldest point
// (end width and colour), as a triangle strip in plain colour. Widths are world units and are not
// scaled by the object.
//
// emitting false stops adding points (the rest fades out); Clear forgets every point (do it
// when a pooled object is reused, so no streak jumps from its old place; enabling the component
// clears it too). At most maxPoints points are kept (the oldest go first), reserved up front.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Visual.h"

namespace engine {

class TrailRenderer : public Visual {
 public:
  TrailRenderer();

  float time = 0.5f;        // seconds a point lives
  float startWidth = 0.1f;  // world units, at the object
  float endWidth = 0;       // world units, at the tail
  Color startColor = Color::White();
  Color endColor = Color(1, 1, 1, 0);
  float minVertexDistance = 0.05f;  // world units between points
  bool emitting = true;
  bool useUnscaledTime = false;
  int maxPoints = 128;

  void Clear();
  int PointCount() const { return int(_points.size()); }

  void OnEnable() override;
  void LateUpdate() override;
  void Emit(DrawContext& ctx) override;
  bool WantsUpdate() const override { return true; }

 private:
  struct Point {
    Vec2 position;  // world units
    double born;    // trail clock, seconds
  };
  std::vector<Point> _points;  // oldest first
  double _clock = 0;
};

}  // namespace engine
