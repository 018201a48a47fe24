#pragma once
// A rock that blocks one board cell until the player buys it free for k_Cost coins. A stage
// that wants blocked cells asks PieceGrid::GenerateObstacles; every cell carries an inactive
// obstacle object from the cell template, and Init shows it.
//
// The picture is the unaffordable (red) one while the battle's coins are below k_Cost; a press
// on an active obstacle with enough coins frees the cell (sparkle, picture and hit area off,
// 5 coins taken through the battle's coin update). With fewer coins a press does nothing.
#include "engine/render/Image.h"
#include "engine/ui/PointerTarget.h"

namespace engine {
class SpriteRenderer;
class BoxCollider2D;
}  // namespace engine

class GridSegment;

class Obstacle : public engine::PointerTarget {
 public:
  static constexpr int k_Cost = 5;  // coins to free the cell

  bool IsActive = false;
  engine::SpriteRenderer* ObstacleRender = nullptr;
  engine::BoxCollider2D* ObstacleCollider = nullptr;  // its tap area
  engine::SpriteRef _obstacleSprite;                  // normal picture
  engine::SpriteRef _obstacleRedSprite;               // shown while it cannot be afforded
  GridSegment* _parentSegment = nullptr;

  // Shows the obstacle on `cell` (which must already have HasObstacle set by the board).
  void Init(GridSegment* cell);
  // Red picture while the battle's coins are below k_Cost.
  void UpdateCost();
  // The press handler: frees the cell when the player can pay.
  void OnPointerDown();

  // A press on the tap area (the event system's call).
  bool OnPointerPress(engine::Vec2 screen, engine::Collider2D* hit) override;
  // Keeps the picture in step with the coins.
  void Update() override;
};
