#pragma once
// The drag controller of one piece: press on a piece, drag it, release it. On release the piece
// is merged into an equal piece, placed on the board, put back where it stood, moved to the
// inventory strip, or sold in the sell corner (bottom left of the screen). While dragging it
// previews the placement (cell colours), the merge target (pulsing) and the sale (shake and grow).
//
// Pointer routing: the engine's event system hands a press that no interface widget takes to the
// piece whose hit area (on pieceMask) is topmost under it. The drag begins once the pointer has
// moved the event system's drag threshold from the press, so a tap never lifts a piece; while
// dragging, the move handler runs every frame (so previews catch up with a pointer held still)
// and the release ends the drag. Nothing happens while the battle is in combat (a drag caught by
// the start of a wave puts its piece back), and a disabled controller takes no press.
//
// World points are world units; the sell corner and the strip are tested on the pointer's world
// point (y below k_inventoryPos is over the strip).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Game/GameTypes.h"
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/ui/PointerTarget.h"

namespace engine {
class Camera;
class Collider2D;
class Object;
class SortingGroup;
class SpriteRenderer;
class TextRenderer;
class World;
}  // namespace engine

class GridSegment;
class Piece;

class PieceDrag : public engine::PointerTarget {
 public:
  static constexpr float k_dropCheckRadius = 0.4f;  // search radius around the pointer
  static constexpr float k_followSpeed = 20;        // per second, fraction of the gap closed
  static constexpr float k_inventoryPos = -2.8f;    // world y below which the strip is
  static constexpr float k_sellPosY = -4.9f;        // sell corner: y below this ...
  static constexpr float k_sellPosX = -1.5f;        // ... and x below this (hover preview)
  static constexpr float k_sellReleaseX = -2.0f;    // stricter x for releasing into a sale
  static constexpr float k_InventoryScale = 1.0f;
  static constexpr float k_SellScale = 1.2f;
  // The piece's opacity while it hovers over the sell button, so the price under it reads.
  static constexpr float k_sellSeeThroughAlpha = 0.45f;

  static inline bool IsDragging = false;  // any piece is being dragged (the dump's "dragging")

  uint32_t segmentMask = 0;  // hit layers of cells and pieces (both searches use it)
  uint32_t pieceMask = 0;    // hit layers a press looks at
  engine::SortingGroup* SortingGroup = nullptr;  // "Grid" at rest, "PieceDrag" while dragged
  std::vector<engine::Object*> Feedback;         // deck-place markers, children of the piece

  // ---- Pointer handlers (screen pixels).
  void OnBeginDrag(engine::Vec2 screen);
  void OnDrag(engine::Vec2 screen);
  void OnEndDrag(engine::Vec2 screen);

  // ---- Operations.
  void MoveToInventory();
  void UpdatePlacement();
  bool CanFuseWith(const Piece* other) const;
  void FuseWith(Piece* other);
  void Place(Vector2Int anchor);
  void AddPieceToGrid(Vector2Int anchor);
  void SellPiece();
  void CheckFinalPosition(engine::Vec3 point);
  // The board cell for a drop at `point`, or null.
  GridSegment* TryFindAnchor(engine::Vec3 point);
  // Another piece near `point`, or null.
  Piece* TryFindPiece(engine::Vec3 point);
  void TryRemovePieceFromGrid();
  void ShowFeedback();
  void HideFeedback();
  void ShowMergeFeedback(Piece* target);
  void HideMergeFeedback();
  engine::Vec3 ScreenToWorldAtDepth(engine::Vec2 screen, float depth) const;

  // Why the board refuses the piece at `anchor` ("No deck place here", "Place taken", ...), or
  // "" when it takes it.
  std::string PlacementRefusal(Vector2Int anchor) const;
  // Why a release on `occupant` neither merges nor places ("Merge needs the same level", ...).
  std::string MergeRefusal(const Piece* occupant) const;

  bool Dragging() const { return _dragging; }
  Piece* GetPiece() const { return _piece; }
  GridSegment* SegmentAnchor() const { return _segmentAnchor; }
  // Whether the piece is the last ship among all pieces (it can never be sold).
  bool IsLastShip() const;
  // Whether a world point is in the sell corner's hover area / release area.
  static bool InSellPreview(engine::Vec3 w) { return w.y < k_sellPosY && w.x < k_sellPosX; }
  static bool InSellRelease(engine::Vec3 w) { return w.y < k_sellPosY && w.x < k_sellReleaseX; }
  // Forgets the drag flag (the runtime's tear-down).
  static void ResetRouting();

  // ---- The event system's calls.
  bool OnPointerPress(engine::Vec2 screen, engine::Collider2D* hit) override;
  void OnPointerBeginDrag(engine::Vec2 screen) override;
  void OnPointerDrag(engine::Vec2 screen) override;
  void OnPointerEndDrag(engine::Vec2 screen) override;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  engine::Vec3 DragOffset{0, 0, 0};  // from the pointer to the piece's position
  bool showingFeedback = false;

 private:
  void Follow();
  void EndDragCleanly();
  // Gives the board's cells of the last placement test the shape of their verdict: a refused
  // cell is crossed, not only red.
  void ShapeGridFeedback(bool accepted);
  void SeeThrough(bool on);
  bool _seeThrough = false;

  Piece* _piece = nullptr;
  GridSegment* _segmentAnchor = nullptr;
  engine::Camera* _cam = nullptr;
  bool _dragging = false;
  float _dragDepth = 0;
  engine::Vec3 _objectivePosition{0, 0, 0};
  engine::Vec3 _startPosition{0, 0, 0};
  engine::Tween _scaleFeedback;
  engine::Tween _sellFeedback;
  Piece* _hoverMergeCandidate = nullptr;
  // A cell's overlay: taken, refused, a deck place the ship would offer.
  engine::SpriteRef _feedbackSprite, _refusedSprite, _deckSprite;
  std::array<engine::Collider2D*, 16> _overlapBuf{};
};

// A short line near a refused drop that says why ("No deck place here"): it pops up where the
// piece was let go, stays k_showTime seconds and fades. One per battle scene, made on first use
// as a scene object (so a scene change removes it); s_Instance is cleared when it goes.
class DropNotice : public engine::Component {
 public:
  static inline DropNotice* s_Instance = nullptr;
  static constexpr float k_showTime = 1.6f;  // seconds at full strength before the fade
  static constexpr float k_fadeTime = 0.3f;
  static constexpr float k_maxX = 1.5f;  // world x the line's centre stays within (on screen)

  // Shows `text` a little above `near` (world units).
  static void Show(engine::World& world, const std::string& text, engine::Vec3 near);
  // Takes the line away at once (a new drag begins).
  static void Hide();
  // The line on screen now, "" when none (the automation dump).
  static std::string_view Current();

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::TextRenderer* _label = nullptr;
};
