/*
 * Carries a piece from press to outcome and shows the short line that explains a refused drop.
 * Beginning a drag takes the piece off the board and the strip; each later call moves a target
 * point and refreshes the previews, while Update eases the piece toward that point. On release,
 * the cell or piece near the pointer decides between merging and placing, and CheckFinalPosition
 * settles the rest by selling, storing or putting back. _segmentAnchor remembers the last board
 * cell through the drag, which makes putting back possible. IsDragging is shared by all
 * controllers, so each way of ending a drag clears it together with _dragging.
 */
#include "Game/PieceDrag.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Game/GridSegment.h"
#include "Game/Inventory.h"
#include "Game/Piece.h"
#include "Game/PieceGrid.h"
#include "Managers/Atlas.h"
#include "Managers/FXManager.h"
#include "Managers/GameManager.h"
#include "Managers/ResourcesManager.h"
#include "Managers/SoundManager.h"
#include "Tools/SpriteHorizontalLayout2D.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/StateReset.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIText.h"

using namespace engine;

namespace {

// The front renderer's colour after an accepted drop; OnBeginDrag sets it back to white.
constexpr Color k_placedFrontColor{0.5f, 0.5f, 0.5f, 1};

// ---- Calls into the neighbours of the board: the battle flow, the inventory strip, the effects
// and reward flights. Each does nothing when its service is missing.
bool InCombat() {
  return GameManager::s_Instance && GameManager::s_Instance->State == GameState::Combat;
}
void AdvanceOnboarding() {
  if (GameManager::s_Instance) GameManager::s_Instance->ExecuteAndAdvanceOnboarding();
}
// The search keeps the list free of duplicates, because Place also runs for pieces that are
// already on the board.
void AddFoodPiece(Piece* piece) {
  if (!GameManager::s_Instance || piece->Data.SuperType != PieceSuperType::Food) return;
  auto& food = GameManager::s_Instance->FoodPieces;
  if (std::find(food.begin(), food.end(), piece) == food.end()) food.push_back(piece);
}
// Erasing a piece that is not listed changes nothing, so callers need not check whether it is
// food.
void RemoveFoodPiece(Piece* piece) {
  if (!GameManager::s_Instance) return;
  auto& food = GameManager::s_Instance->FoodPieces;
  food.erase(std::remove(food.begin(), food.end(), piece), food.end());
}
void PlaySound(std::string_view name, float volume) {
  if (SoundManager::s_Instance) SoundManager::s_Instance->Play(name, volume);
}
void SparkleFX(Vec3 position) {
  if (FXManager::s_Instance) FXManager::s_Instance->SparkleFX(position);
}
Inventory* Strip() { return Inventory::s_Instance; }
void InventoryRefreshBattleButton() {
  if (Strip()) Strip()->UpdateBattleButton();
}
void InventoryShowSell(Piece* piece) {
  if (Strip()) Strip()->ShowSell(piece);
}
void InventoryHideSell() {
  if (Strip()) Strip()->HideSell();
}
void InventoryRemove(Piece* piece) {
  if (Strip()) Strip()->RemovePiece(piece);
}
void InventoryRelayout() {
  if (Strip() && Strip()->Layout) Strip()->Layout->Rebuild();
}
void InventoryAdd(Piece* piece) {
  if (Strip()) Strip()->AddPiece(piece);
}
bool InventoryFits(Piece* piece) { return Strip() && Strip()->Fits(piece); }
void InventoryUpdateArrows() {
  if (Strip()) Strip()->UpdateArrows();
}
// Where the sell button stands (world): a sale's coins fly from there.
Vec3 SellButtonPosition() {
  if (Strip() && Strip()->Sell) return Strip()->Sell->Position();
  return {PieceDrag::k_sellReleaseX - 0.6f, PieceDrag::k_sellPosY - 0.6f, 0};
}

int ShipsAmongAllPieces() {
  int n = 0;
  for (const Piece* p : Piece::s_AllPieces)
    if (p->IsShip()) ++n;
  return n;
}

// The main camera as it is now (a scene's camera may be replaced while its pieces live on).
Camera* MainCamera(Camera* cached) {
  Camera* now = Camera::Main();
  return now ? now : cached;
}

}  // namespace

// ---- Lifecycle and pointer routing.

void PieceDrag::Awake() {
  _cam = Camera::Main();
  _piece = GetObject()->GetComponent<Piece>();
  // The back link lets another piece's drag reach this controller's SortingGroup when this piece
  // is the merge target.
  if (_piece) _piece->PieceDrag = this;
  if (!SortingGroup) SortingGroup = GetObject()->GetComponent<engine::SortingGroup>();
}

// Put back by every runtime, at its start and its end (engine/core/StateReset.h).
const engine::StateReset s_routingReset{&PieceDrag::ResetRouting};

// Resets only the shared flag; the _dragging of each controller is left as it is.
void PieceDrag::ResetRouting() { IsDragging = false; }

void PieceDrag::Update() {
  // Following stops as soon as _dragging is false, so it cannot pull a piece away from the spot
  // where a drop has just put it.
  if (_dragging && !InCombat()) Follow();
}

bool PieceDrag::OnPointerPress(Vec2, Collider2D* hit) {
  // Only the piece's own hit areas lift it (pieceMask); nothing is lifted during a fight.
  if (!hit || hit->layer < 0 || hit->layer >= Physics2D::k_layerCount) return false;
  return (pieceMask & (1u << hit->layer)) && _piece && !InCombat();
}

// Running the move handler at once gives the first frame its previews. If OnBeginDrag declines,
// _dragging stays false and OnDrag returns without effect.
void PieceDrag::OnPointerBeginDrag(Vec2 screen) {
  OnBeginDrag(screen);
  OnDrag(screen);
}

void PieceDrag::OnPointerDrag(Vec2 screen) {
  // This has to come before OnDrag, which returns at once in combat and would leave the piece
  // hanging. EndDragCleanly clears _dragging, so a release arriving afterwards does nothing in
  // OnEndDrag.
  if (_dragging && InCombat()) {
    // The wave started under a held piece: it goes back where it came from.
    EndDragCleanly();
    EventSystem::Forget(this);
    return;
  }
  // Every frame, not only when the pointer moves: a piece flicked into the sell corner and
  // held still there must still show its preview once its grow animation is over.
  OnDrag(screen);
}

void PieceDrag::OnPointerEndDrag(Vec2 screen) { OnEndDrag(screen); }

void PieceDrag::Follow() {
  Object* o = GetObject();
  Vec3 p = o->Position();
  // The share of the gap closed this frame. At 1/60 s it is 20/60, a third of the way; from 0.05 s
  // upward it is capped at 1, so a slow frame lands on the target instead of overshooting it.
  const float t = std::min(1.0f, std::max(0.0f, Time::deltaTime * k_followSpeed));
  o->SetPosition(p + (_objectivePosition - p) * t);
}

// A controller disabled in mid-drag puts its piece back, but an object that is going away only
// drops its flags, so it is not entered on the board or the strip again. A merge also deactivates
// the piece, but OnEndDrag has cleared _dragging by then and this returns early.
void PieceDrag::OnDisable() {
  PointerTarget::OnDisable();
  if (!_dragging) return;
  if (GetObject()->Alive()) {
    EndDragCleanly();
  } else {
    _dragging = false;
    IsDragging = false;
  }
}

void PieceDrag::OnDestroy() {
  PointerTarget::OnDestroy();
  // The flag is shared, so it is cleared only when this piece was the one being dragged;
  // destroying another piece must not end a drag in progress.
  if (_dragging) IsDragging = false;
  _dragging = false;
}

// Ends a drag without treating it as a drop: nothing is sold, merged or reported to the tutorial.
// The piece returns to its remembered cell if that still accepts it, otherwise it goes to the
// strip.
void PieceDrag::EndDragCleanly() {
  _dragging = false;
  IsDragging = false;
  HideFeedback();
  HideMergeFeedback();
  InventoryHideSell();
  if (_sellFeedback.IsActive()) _sellFeedback.Kill();
  GetObject()->localRotation = 0;
  PieceGrid* grid = PieceGrid::Instance;
  if (grid && _segmentAnchor && grid->CanPlace(_piece, _segmentAnchor->Coords))
    Place(_segmentAnchor->Coords);
  else
    MoveToInventory();
  if (grid) grid->ClearGridFeedback();
}

Vec3 PieceDrag::ScreenToWorldAtDepth(Vec2 screen, float depth) const {
  (void)depth;  // the camera is orthographic: depth does not move the point
  Camera* cam = MainCamera(_cam);
  Vec3 w = cam ? cam->ScreenToWorldPoint(screen) : Vec3(screen);
  // The z stays at its value from the drag's start, so _startPosition must be set before the first
  // call of a gesture.
  w.z = _startPosition.z;
  return w;
}

bool PieceDrag::IsLastShip() const {
  // The count includes the piece itself while it is listed, so a count of one means there is no
  // other ship.
  return _piece && _piece->IsShip() && ShipsAmongAllPieces() < 2;
}

// ---- The gesture.

void PieceDrag::OnBeginDrag(Vec2 screen) {
  if (InCombat() || !_piece) return;
  Object* o = GetObject();
  o->SetParent(nullptr, true);
  InventoryRefreshBattleButton();
  DropNotice::Hide();

  Camera* cam = MainCamera(_cam);
  _dragDepth = cam ? cam->GetObject()->Position().z - o->Position().z : 0;
  _startPosition = o->Position();

  // TryFindAnchor's overlap search works through these hit areas, so they must be on before the
  // first OnDrag.
  if (PieceGrid* grid = PieceGrid::Instance) grid->SetCellCollidersEnabled(true);

  // While this tween runs, OnDrag holds back its own scaling and the sale's shake.
  _scaleFeedback = Tweens::Scale(o, 1, 0.2f);
  if (_piece->PieceRenderer) _piece->PieceRenderer->color = Color::White();

  InventoryShowSell(_piece);

  // Two types use a fixed offset; the others are shifted by half their extent beyond one cell. A 3
  // by 2 piece gets (1, 0.5), so the pointer holds it left of and below its position.
  if (_piece->Type == PieceType::stealth_ship || _piece->Type == PieceType::gold_ship)
    DragOffset = {0.25f, 0.75f, 0};
  else
    DragOffset = {float(_piece->Data.Width - 1) * 0.5f, float(_piece->Data.Height - 1) * 0.5f, 0};

  _objectivePosition = ScreenToWorldAtDepth(screen, _dragDepth) + DragOffset;
  _dragging = true;
  IsDragging = true;

  if (_piece->Arrow) _piece->Arrow->SetActive(false);
  if (SortingGroup) SortingGroup->SetSortingLayer("PieceDrag");
  if (_piece->FrontRenderer) _piece->FrontRenderer->color = Color::White();

  // Remembers the cell the piece came from before the board lets go of it; a failed drop returns
  // there.
  TryRemovePieceFromGrid();
  InventoryRemove(_piece);
  InventoryRelayout();
  ShowFeedback();
}

void PieceDrag::OnDrag(Vec2 screen) {
  if (InCombat() || !_dragging) return;
  const Vec3 w = ScreenToWorldAtDepth(screen, _dragDepth);
  _objectivePosition = w + DragOffset;

  Piece* candidate = TryFindPiece(w);
  if (candidate && CanFuseWith(candidate)) {
    // Acts only when the candidate changes. OnDrag runs every frame, and restarting the pulse each
    // time would keep it from ever playing out.
    if (candidate != _hoverMergeCandidate) {
      HideMergeFeedback();
      ShowMergeFeedback(candidate);
    }
  } else {
    HideMergeFeedback();
  }

  bool ok;
  PieceGrid* grid = PieceGrid::Instance;
  // CanPlace must run before ShapeGridFeedback, which draws the verdict on the cells of the last
  // placement test. With no cell near, only the sell corner counts as a good spot.
  if (GridSegment* s = TryFindAnchor(w); s && grid) {
    ok = grid->CanPlace(_piece, s->Coords);
    ShapeGridFeedback(ok);
  } else {
    if (grid) grid->ClearFeedback();
    ok = InSellPreview(w);
  }
  if (ok)
    HideFeedback();
  else
    ShowFeedback();
  // Over the sell button the piece lets its price show through.
  SeeThrough(InSellPreview(w) && !IsLastShip());

  // One scale tween at a time. A change skipped here is picked up by a later frame, because the
  // conditions below are tested again on every call.
  if (_scaleFeedback.IsActive()) return;

  Object* o = GetObject();
  if (InSellPreview(w) && !IsLastShip()) {
    if (!_sellFeedback.IsActive())
      _sellFeedback = Tweens::ShakeRotation(o, 0.2f, 3, 10, 90, true)
                          .SetEase(Ease::Linear)
                          .SetLoops(-1, LoopType::Yoyo);
    // The comparison stops the growth from restarting once the piece has reached 1.2.
    if (o->localScale.x < k_SellScale) _scaleFeedback = Tweens::Scale(o, k_SellScale, 0.2f);
  } else {
    if (_sellFeedback.IsActive()) {
      _sellFeedback.Kill();
      o->localRotation = 0;
    }
    // Leaving the sell corner at 1.2 brings the piece back to 1. Over the strip it only ever
    // shrinks, while higher up a scale below 1 is corrected as well.
    if (w.y < k_inventoryPos) {
      if (o->localScale.x > k_InventoryScale)
        _scaleFeedback = Tweens::Scale(o, k_InventoryScale, 0.2f);
    } else if (o->localScale.x != 1) {
      _scaleFeedback = Tweens::Scale(o, 1, 0.2f);
    }
  }
}

// The outcome is judged at the pointer's world point, not at the piece, which trails behind it.
// Clearing _dragging first keeps Update from moving the piece after it has been snapped into
// place.
void PieceDrag::OnEndDrag(Vec2 screen) {
  if (InCombat() || !_dragging) return;
  _dragging = false;
  IsDragging = false;
  HideFeedback();
  HideMergeFeedback();
  const Vec3 w = ScreenToWorldAtDepth(screen, _dragDepth);
  SeeThrough(false);
  InventoryHideSell();
  // The sale's shake loops without end: stopped here, or the piece would go on shaking wherever
  // it lands.
  if (_sellFeedback.IsActive()) {
    _sellFeedback.Kill();
    GetObject()->localRotation = 0;
  }

  PieceGrid* grid = PieceGrid::Instance;
  if (GridSegment* s = TryFindAnchor(w); s && grid) {
    // An occupied cell is settled here, before any placement test: either the two pieces merge or
    // the drop is refused with a reason.
    if (s->Occupant && s->Occupant != _piece) {
      if (CanFuseWith(s->Occupant)) {
        FuseWith(s->Occupant);
      } else {
        const std::string why = MergeRefusal(s->Occupant);
        CheckFinalPosition(w);
        DropNotice::Show(GetObject()->GetWorld(), why, w);
      }
      grid->ClearGridFeedback();
      return;
    }
    if (grid->CanPlace(_piece, s->Coords)) {
      Place(s->Coords);
      // Only an accepted drop moves the tutorial on; a piece put back through CheckFinalPosition
      // does not.
      AdvanceOnboarding();
      if (_piece->FrontRenderer) _piece->FrontRenderer->color = k_placedFrontColor;
      PlaySound(clips::IconGrid, 1);
      grid->ClearGridFeedback();
      DragOffset = {0, 0, 0};
      InventoryRefreshBattleButton();
      return;
    }
    // Refused: say why where the piece was let go (it goes back or to the strip).
    const std::string why = PlacementRefusal(s->Coords);
    CheckFinalPosition(w);
    if (!why.empty()) DropNotice::Show(GetObject()->GetWorld(), why, w);
    return;
  } else if (Piece* p = TryFindPiece(w); p && CanFuseWith(p)) {
    FuseWith(p);
    // The cells' hit areas are only on during a drag.
    if (grid) grid->ClearGridFeedback();
    return;
  }
  // Reached with no cell and no matching piece near the pointer: the piece is sold, stored or put
  // back.
  CheckFinalPosition(w);
}

// Looks at all the cells before answering, so the message follows a fixed priority: off the board,
// rock, taken, then deck places. A two-cell crew piece with one deck place under it gets "Needs 2
// deck places here", with none "No deck place here". Ships skip the deck test.
std::string PieceDrag::PlacementRefusal(Vector2Int anchor) const {
  PieceGrid* grid = PieceGrid::Instance;
  if (!grid || !_piece) return "";
  bool offBoard = false, rock = false, taken = false;
  int cells = 0, deckPlaces = 0;
  for (Vector2Int c : _piece->GetWorldCells(anchor)) {
    ++cells;
    const GridSegment* s = grid->SegmentAt(c);
    if (!s) {
      offBoard = true;
      continue;
    }
    rock = rock || s->HasObstacle;
    taken = taken || (s->Occupant && s->Occupant != _piece);
    if (grid->IsShipConnectionCell(c)) ++deckPlaces;
  }
  if (offBoard) return "Does not fit here";
  if (rock) return "A rock is in the way";
  if (taken) return "Place taken";
  if (!_piece->IsShip() && deckPlaces < cells)
    return deckPlaces == 0 ? "No deck place here"
                           : "Needs " + std::to_string(cells) + " deck places here";
  return "";
}

// Tests the same type, level and maximum conditions as CanFuseWith. A condition added there needs
// a message here too, since DropNotice::Show ignores an empty text.
std::string PieceDrag::MergeRefusal(const Piece* occupant) const {
  if (!_piece || !occupant) return "";
  if (occupant->Type != _piece->Type) return "Place taken";
  if (occupant->Data.Level != _piece->Data.Level) return "Merge needs the same level";
  if (occupant->Data.Level >= Piece::MaxMerge) return "Highest level already";
  return "";
}

void PieceDrag::SeeThrough(bool on) {
  // Called every frame of a drag, so the renderers are touched only when the state changes.
  if (on == _seeThrough || !_piece) return;
  _seeThrough = on;
  const float alpha = on ? k_sellSeeThroughAlpha : 1.0f;
  for (SpriteRenderer* r : {_piece->PieceRenderer, _piece->FrontRenderer, _piece->FillRenderer})
    if (r) r->SetFloat(SpriteRenderer::k_alpha, alpha);
}

void PieceDrag::ShapeGridFeedback(bool accepted) {
  PieceGrid* grid = PieceGrid::Instance;
  if (!grid) return;
  if (!_feedbackSprite) _feedbackSprite = Atlas::GetSprite("Background", "board_feedback");
  if (!_refusedSprite) _refusedSprite = Atlas::GetSprite("Background", "board_feedback_refused");
  if (!_deckSprite) _deckSprite = Atlas::GetSprite("Background", "board_deck_hint");
  // Every other cell back to the plain overlay, so no shape of an earlier test lingers where
  // another placement test colours a cell.
  for (int x = 0; x < grid->LengthX; ++x)
    for (int y = 0; y < grid->LengthY; ++y)
      if (GridSegment* s = grid->SegmentAt({x, y});
          s && s->Feedback && s->Feedback->sprite != _feedbackSprite)
        s->Feedback->sprite = _feedbackSprite;
  // The passes build on each other: all cells plain, then the refused ones, then the deck places,
  // so a cell in both caches ends up with the deck sprite.
  if (!accepted)
    for (Vector2Int c : grid->FeedbackCache)
      if (GridSegment* s = grid->SegmentAt(c); s && s->Feedback)
        s->Feedback->sprite = _refusedSprite;
  // The deck places the ship would offer there: the shape it gives the crew, as the board draws
  // deck places.
  for (Vector2Int c : grid->ConnectionCache)
    if (GridSegment* s = grid->SegmentAt(c); s && s->Feedback) s->Feedback->sprite = _deckSprite;
}

// ---- The refusal line.

void DropNotice::Awake() {
  s_Instance = this;
  _label = GetObject()->GetComponent<TextRenderer>();
}

void DropNotice::OnDestroy() {
  // Guards against an older notice clearing the pointer to a newer one.
  if (s_Instance == this) s_Instance = nullptr;
}

void DropNotice::Show(World& world, const std::string& text, Vec3 near) {
  if (text.empty()) return;
  if (!s_Instance) {
    Object* o = world.Create("DropNotice", nullptr);
    auto* label = o->AddComponent<TextRenderer>();
    label->SetSortingLayer("FX");
    label->sortingOrder = 40;
    label->fontSize = 0.36f;
    label->outlineWidth = 0.07f;
    label->outlineColor = Color::Hex(0x1b2a4a);
    label->color = Color::Hex(0xffe68c);
    // Added after the TextRenderer, because Awake looks the label up and also sets s_Instance,
    // which is read next.
    o->AddComponent<DropNotice>();
  }
  DropNotice* notice = s_Instance;
  if (!notice || !notice->_label) return;
  Object* o = notice->GetObject();
  TextRenderer* label = notice->_label;
  // Stops the fade of an earlier notice, which would otherwise dim the new text and then hide it.
  // The alpha is restored below because that fade may have left it at 0.
  Tweens::Kill(o);
  label->text = text;
  label->color = label->color.WithAlpha(1);
  // Only x is limited: a drop at x 2.3 shows its line at 1.5, one at -0.4 stays there.
  o->SetPosition({std::clamp(near.x, -k_maxX, k_maxX), near.y + 0.55f, 0});
  o->localScale = {0.6f, 0.6f, 1};
  o->SetActive(true);
  Tweens::Scale(o, 1.0f, 0.25f).SetEase(Ease::OutBack);
  // The fade starts after 1.6 s and takes 0.3 s, so the object is switched off about 1.9 s after
  // the drop. The link ties the tween to the object whose raw pointers the lambdas hold.
  Tweens::ToAlpha([label] { return label->color; }, [label](Color c) { label->color = c; }, 0,
                  k_fadeTime)
      .SetDelay(k_showTime)
      .SetLink(o)
      .OnComplete([o] { o->SetActive(false); });
}

// The object is kept for the next Show; its tweens are killed so that a pending fade does not run
// on it.
void DropNotice::Hide() {
  if (!s_Instance) return;
  Tweens::Kill(s_Instance->GetObject());
  s_Instance->GetObject()->SetActive(false);
}

std::string_view DropNotice::Current() {
  if (!s_Instance || !s_Instance->_label || !s_Instance->GetObject()->ActiveInHierarchy())
    return "";
  // The view points into the label's own text, so it should be read before the next Show changes
  // it.
  return s_Instance->_label->text;
}

// ---- Searches.

Piece* PieceDrag::TryFindPiece(Vec3 w) {
  const int n = Physics2D::OverlapCircle(w.xy(), k_dropCheckRadius, segmentMask, _overlapBuf.data(),
                                         int(_overlapBuf.size()));
  Piece* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < n; ++i) {
    Piece* p = _overlapBuf[size_t(i)]->GetObject()->GetComponentInParent<Piece>();
    if (!p || p == _piece) continue;
    const Vec2 d = p->GetObject()->Position().xy() - w.xy();
    const float sq = d.x * d.x + d.y * d.y;
    if (sq < bestDistance) {
      bestDistance = sq;
      best = p;
    }
  }
  return best;
}

GridSegment* PieceDrag::TryFindAnchor(Vec3 w) {
  PieceGrid* grid = PieceGrid::Instance;
  if (!grid) return nullptr;
  const int n = Physics2D::OverlapCircle(w.xy(), k_dropCheckRadius, segmentMask, _overlapBuf.data(),
                                         int(_overlapBuf.size()));
  GridSegment* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  int hits = 0;
  for (int i = 0; i < n; ++i) {
    Object* o = _overlapBuf[size_t(i)]->GetObject();
    // The dragged piece's own hit boxes follow the pointer everywhere; they are not a hit.
    if (_piece && o->GetComponentInParent<Piece>() == _piece) continue;
    // Counts everything that is not the dragged piece, cells or not; the fallback below depends on
    // it.
    ++hits;
    GridSegment* s = o->GetComponent<GridSegment>();
    if (!s) continue;
    const Vec2 d = o->Position().xy() - w.xy();
    const float sq = d.x * d.x + d.y * d.y;
    if (sq < bestDistance) {
      bestDistance = sq;
      best = s;
    }
  }
  // If something else was hit but no cell, the answer is null rather than a neighbouring cell.
  // OnEndDrag can then look for a piece to merge with, such as one in the strip.
  if (best || hits > 0) return best;
  // Nothing under the pointer: the nearest cell of the board, if it is close enough.
  for (auto& column : grid->Segments)
    for (GridSegment* s : column) {
      if (!s) continue;
      const Vec2 d = s->GetObject()->Position().xy() - w.xy();
      const float sq = d.x * d.x + d.y * d.y;
      if (sq < bestDistance) {
        bestDistance = sq;
        best = s;
      }
    }
  // The limit is squared, 1.2 units: a cell 1.1 away (1.21) is taken, one 1.3 away (1.69) is not.
  // With no cells at all the distance stays infinite and the result is null.
  return bestDistance <= 1.44f ? best : nullptr;
}

bool PieceDrag::CanFuseWith(const Piece* other) const {
  return _piece && other && other != _piece && other->Type == _piece->Type &&
         other->Data.Level == _piece->Data.Level && other->Data.Level < Piece::MaxMerge;
}

// ---- Outcomes.

void PieceDrag::FuseWith(Piece* other) {
  if (!other) return;
  // A merge onto a piece of the board is a drop on the board for the tutorial's steps.
  const bool ontoBoard = !(other->Coords == Vector2Int{-1, -1});
  // The piece under the pointer is the one that survives and gains the level; the dragged one is
  // used up.
  other->UpgradePiece();
  Object* self = GetObject();
  self->SetActive(false);  // gone from the lists at once; destroyed at the end of the frame
  self->GetWorld().Destroy(self);
  if (PieceGrid* grid = PieceGrid::Instance) {
    grid->Vacate(_piece);  // it was lifted at the drag's start: the board lets go of it
    // Linked to the grid because the dragged piece will be destroyed before the 0.15 s are over.
    Tweens::DelayedCall(0.15f, [] { InventoryUpdateArrows(); }).SetLink(grid->GetObject());
  }
  InventoryRelayout();
  if (ontoBoard) AdvanceOnboarding();
}

// Does not test the anchor. The drop paths call CanPlace beforehand, and UpdatePlacement passes
// the coordinates the piece already holds.
void PieceDrag::Place(Vector2Int anchor) {
  _scaleFeedback = Tweens::Scale(GetObject(), 1, 0.2f);
  AddPieceToGrid(anchor);
  AddFoodPiece(_piece);
}

void PieceDrag::AddPieceToGrid(Vector2Int anchor) {
  PieceGrid* grid = PieceGrid::Instance;
  if (!grid || !_piece) return;
  // The new cell becomes the place to which a later failed drag returns.
  _segmentAnchor = grid->SegmentAt(anchor);
  grid->Occupy(_piece, anchor);
  grid->SnapTransformToAnchor(_piece, anchor);
  if (SortingGroup) SortingGroup->SetSortingLayer("Grid");
}

// Brings the piece in line with its stored coordinates, where (-1, -1) stands for being off the
// board.
void PieceDrag::UpdatePlacement() {
  if (!_piece) return;
  if (!(_piece->Coords == Vector2Int{-1, -1}))
    Place(_piece->Coords);
  else
    MoveToInventory();
}

void PieceDrag::MoveToInventory() {
  if (!_piece) return;
  // With the anchor forgotten, a later drag from the strip that finds no place ends in the strip
  // again.
  _segmentAnchor = nullptr;
  _piece->UpdateArrow();
  if (_piece->PieceRenderer) _piece->PieceRenderer->color = Color::White();
  PieceGrid* grid = PieceGrid::Instance;
  if (grid) grid->Lift(_piece);
  // Off the board, a food crate heals nobody.
  RemoveFoodPiece(_piece);
  InventoryAdd(_piece);
  // The move ends in the strip: what stood on a ship's deck follows it there, after it.
  if (grid) grid->Vacate(_piece);
}

// Sells without asking whether this is the last ship; CheckFinalPosition makes that test before
// calling.
void PieceDrag::SellPiece() {
  if (!_piece) return;
  const int value = _piece->Data.Value();
  if (GameManager* gm = GameManager::s_Instance) {
    gm->UpdateCoins(value);
    if (ResourcesManager::s_Instance && gm->CoinsText)
      ResourcesManager::s_Instance->ShowCoinResources(value, gm->CoinsText->GetObject(),
                                                      SellButtonPosition(), 1);
  }
  SparkleFX(SellButtonPosition());
  if (_sellFeedback.IsActive()) _sellFeedback.Kill();
  if (_scaleFeedback.IsActive()) _scaleFeedback.Kill();
  PieceGrid* grid = PieceGrid::Instance;
  if (grid) grid->Vacate(_piece);
  RemoveFoodPiece(_piece);
  // Tied to the board rather than the piece, so nothing that stops the piece's own animations
  // can keep it from going.
  const Ref<Object> self = GetObject();
  Tweens::DelayedCall(0.05f, [self] {
    // The reference is tested because the piece may already be gone when the delay ends.
    if (self) self->GetWorld().Destroy(self.Get());
  }).SetLink(grid ? grid->GetObject() : GetObject());
}

void PieceDrag::CheckFinalPosition(Vec3 w) {
  const bool lastShip = IsLastShip();
  PieceGrid* grid = PieceGrid::Instance;
  // The release area is narrower than the preview. At (-1.7, -5) the sale is previewed, but -1.7
  // is not below -2.0, so the piece goes to the strip if it fits. A last ship released in the
  // corner takes the same route. Without a remembered cell the strip is used even when Fits says
  // no.
  if (InSellRelease(w) && !lastShip) {
    SellPiece();
  } else if ((w.y < k_inventoryPos && InventoryFits(_piece)) || !_segmentAnchor || !grid ||
             !grid->CanPlace(_piece, _segmentAnchor->Coords)) {
    MoveToInventory();
  } else {
    Place(_segmentAnchor->Coords);
  }
  if (grid) grid->ClearGridFeedback();
}

void PieceDrag::TryRemovePieceFromGrid() {
  PieceGrid* grid = PieceGrid::Instance;
  if (!grid || !_piece) return;
  // Covers a piece whose anchor was not set by AddPieceToGrid. The cell must name this piece as
  // its occupant, and it is read before Lift takes the piece off.
  if (!_segmentAnchor && grid->InBounds(_piece->Coords)) {
    GridSegment* s = grid->SegmentAt(_piece->Coords);
    if (s && s->Occupant == _piece) _segmentAnchor = s;
  }
  grid->Lift(_piece);
  // A held crate does not count as food on the board; Place lists it again.
  RemoveFoodPiece(_piece);
}

// ---- Previews.

void PieceDrag::ShowFeedback() {
  if (showingFeedback || !_piece) return;
  // Set for all pieces, not only ships, so repeated calls during a drag return at once.
  showingFeedback = true;
  if (!_piece->IsShip()) return;
  const int w = _piece->Data.Width, h = _piece->Data.Height;
  // Bounded by both lists: connections beyond the number of markers are not shown.
  for (size_t i = 0; i < _piece->Connections.size() && i < Feedback.size(); ++i) {
    Object* marker = Feedback[i];
    if (!marker) continue;
    const Vector2Int c = _piece->Connections[i];
    marker->SetActive(true);
    // The width matters only by being odd or even: 2 shifts x by -0.5, 3 by nothing. The height
    // shifts y by half its extent beyond one cell: 2 gives -0.5, 3 gives -1.
    marker->localPosition = {float(c.x) * Piece::k_pieceSize - float((w - 1) % 2) * 0.5f,
                             float(c.y) * Piece::k_pieceSize - float(h - 1) * 0.5f, 0};
    marker->localScale = {0, 0, 0};
    // The delay grows with the distance from row 0, so the markers open row by row: row 2 starts
    // after 0.1 s.
    Tweens::Scale(marker, 1, 0.1f).SetDelay(float(std::abs(c.y)) * 0.05f);
  }
}

void PieceDrag::HideFeedback() {
  if (!showingFeedback) return;
  showingFeedback = false;
  for (Object* marker : Feedback) {
    if (!marker) continue;
    // Stops a marker whose delayed growth has not finished, or not even begun.
    Tweens::Kill(marker);
    marker->localPosition = {0, 0, 0};
    marker->SetActive(false);
  }
}

void PieceDrag::ShowMergeFeedback(Piece* target) {
  if (!target) return;
  if (PieceGrid* grid = PieceGrid::Instance) grid->ClearFeedback();
  Object* o = target->GetObject();
  Tweens::Kill(o);
  // Loops until HideMergeFeedback kills it, so each target shown here must be released there.
  Tweens::Scale(o, 1.1f, 0.2f).SetLoops(-1, LoopType::Yoyo);
  if (target->PieceDrag && target->PieceDrag->SortingGroup)
    target->PieceDrag->SortingGroup->sortingOrder = 50;
  _hoverMergeCandidate = target;
}

void PieceDrag::HideMergeFeedback() {
  Piece* target = _hoverMergeCandidate;
  _hoverMergeCandidate = nullptr;
  if (!target || !target->GetObject()->Alive()) return;
  Object* o = target->GetObject();
  Tweens::Kill(o);
  // The pulse can be cut at any size, so the scale is set outright. OnEndDrag does this before
  // merging, and the target is upgraded from its normal size.
  o->localScale = {1, 1, 1};
  // Restores the order by row, with lower rows in front: row 0 gets 10, row 3 gets 7, and a piece
  // off the board, at y -1, gets 11.
  if (target->PieceDrag && target->PieceDrag->SortingGroup)
    target->PieceDrag->SortingGroup->sortingOrder = 10 - target->Coords.y;
}
