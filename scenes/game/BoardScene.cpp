#include "scenes/game/BoardScene.h"

#include <algorithm>
#include <cmath>

#include "Game/GridSegment.h"
#include "Game/Obstacle.h"
#include "Game/Piece.h"
#include "Game/PieceDrag.h"
#include "Game/PieceGrid.h"
#include "Managers/Atlas.h"
#include "engine/anim/Easing.h"
#include "engine/anim/Tweens.h"
#include "engine/automation/StateDump.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

using namespace engine;

namespace scenes {

namespace {

constexpr float k_cell = PieceGrid::k_cellSize;
constexpr Vec3 k_boardPosition{0, 1.4f, 0};  // the build phase's resting place
constexpr int k_maxDeckMarkers = 6;          // the most deck places a ship offers (submarine)
constexpr float k_labelY = -3.58f;           // income labels, between the board and the strip
constexpr float k_labelX = 1.55f;            // ... either side of the middle,
constexpr float k_labelShift = -0.3f;        // less this: each text runs right of its icon
constexpr float k_frameMargin = 0.26f;       // the frame's wood around the cells, world units

SpriteRenderer* AddSprite(Object* o, const char* atlas, const char* name, const char* layer,
                          int order) {
  auto* r = o->AddComponent<SpriteRenderer>(Atlas::GetSprite(atlas, name));
  r->SetSortingLayer(layer);
  r->sortingOrder = order;
  return r;
}

// An income label: a small icon and "{0:0} / Wave" beside it.
TextRenderer* AddIncomeLabel(World& world, Object* board, const char* name, const char* icon,
                             float x, Object** container) {
  Object* root = world.Create(name, board);
  root->localPosition = {x, k_labelY, 0};
  Object* iconObject = world.Create("Icon", root);
  iconObject->localPosition = {-0.72f, 0, 0};
  iconObject->localScale = {0.5f, 0.5f, 1};
  AddSprite(iconObject, "UI", icon, "Board", 30);
  // The text starts just right of the icon, so a longer income ("10 / Wave") grows away from it.
  Object* textObject = world.Create("Text", root);
  textObject->localPosition = {0.21f, 0, 0};
  auto* text = textObject->AddComponent<TextRenderer>();
  text->fontSize = 0.3f;
  text->outlineWidth = 0.035f;
  text->boxSize = {1.3f, 0.4f};
  text->hAlign = HAlign::Left;
  text->SetSortingLayer("Board");
  text->sortingOrder = 30;
  *container = root;
  return text;
}

}  // namespace

Object* CellTemplate(World& world, Object* parent) {
  Object* o = world.Create("Cell", parent);
  auto* cell = o->AddComponent<GridSegment>();
  cell->SpriteRenderer = AddSprite(o, "Background", "board_cell_00", "Board", 0);
  auto* hitArea = o->AddComponent<CapsuleCollider2D>();
  hitArea->size = {k_cell, k_cell};
  hitArea->layer = k_boardLayer;
  hitArea->SetEnabled(false);
  cell->Collider = hitArea;

  Object* hint = world.Create("EmptyHint", o);
  hint->localScale = {0, 0, 1};
  cell->EmptyHint = AddSprite(hint, "Background", "board_deck_hint", "Board", 1);
  cell->EmptyHint->color = Color::White().WithAlpha(0);

  Object* feedback = world.Create("Feedback", o);
  // Over the dragged piece, so a refused or accepted drop shows even under a one-cell piece.
  cell->Feedback = AddSprite(feedback, "Background", "board_feedback", "PieceDrag", 100);
  cell->Feedback->color = cell->LastColor;

  Object* rock = world.Create("Obstacle", o);
  auto* obstacle = rock->AddComponent<Obstacle>();
  obstacle->_obstacleSprite = Atlas::GetSprite("Background", "board_obstacle");
  obstacle->_obstacleRedSprite = Atlas::GetSprite("Background", "board_obstacle_red");
  obstacle->ObstacleRender = rock->AddComponent<SpriteRenderer>(obstacle->_obstacleSprite);
  obstacle->ObstacleRender->SetSortingLayer("Board");
  obstacle->ObstacleRender->sortingOrder = 3;
  obstacle->ObstacleCollider = rock->AddComponent<BoxCollider2D>();
  obstacle->ObstacleCollider->size = {k_cell, k_cell};
  obstacle->ObstacleCollider->layer = 0;  // not a drop target: only its own press looks at it
  rock->SetActive(false);
  cell->Obstacle = obstacle;
  return o;
}

Object* PieceTemplate(World& world, Object* parent) {
  Object* o = world.Create("Piece", parent);
  auto* group = o->AddComponent<SortingGroup>();
  group->SetSortingLayer("Grid");
  group->sortingOrder = 10;
  auto* piece = o->AddComponent<Piece>();
  piece->HitLayer = k_pieceLayer;
  piece->MidEase = [](float t) { return Easing::Evaluate(Ease::InOutSine, t); };

  Object* visual = world.Create("Visual", o);
  piece->Visual = visual;
  piece->PieceRenderer = visual->AddComponent<SpriteRenderer>();
  piece->PieceRenderer->SetSortingLayer("Grid");
  piece->PieceRenderer->sortingOrder = 0;
  Object* front = world.Create("Front", visual);
  piece->FrontRenderer = front->AddComponent<SpriteRenderer>();
  piece->FrontRenderer->SetSortingLayer("Grid");
  piece->FrontRenderer->sortingOrder = 1;
  Object* fill = world.Create("Fill", visual);
  piece->FillRenderer = fill->AddComponent<SpriteRenderer>();
  piece->FillRenderer->SetSortingLayer("Grid");
  piece->FillRenderer->sortingOrder = 2;

  Object* arrow = world.Create("Arrow", visual);
  AddSprite(arrow, "Background", "merge_arrow", "Grid", 6);
  piece->Arrow = arrow;

  auto* drag = o->AddComponent<PieceDrag>();
  drag->SortingGroup = group;
  drag->segmentMask = Physics2D::LayerBit(k_boardLayer) | Physics2D::LayerBit(k_pieceLayer);
  drag->pieceMask = Physics2D::LayerBit(k_pieceLayer);
  for (int i = 0; i < k_maxDeckMarkers; ++i) {
    Object* marker = world.Create("Deck" + std::to_string(i), o);
    auto* r = AddSprite(marker, "Background", "board_deck_hint", "Grid", 3);
    r->color = Color::White().WithAlpha(0.9f);
    marker->SetActive(false);
    drag->Feedback.push_back(marker);
  }
  arrow->SetActive(false);
  return o;
}

Piece* CreatePiece(World& world, Object* parent, const PieceData& data) {
  Object* o = world.Instantiate(PieceTemplate, parent);
  Piece* p = o ? o->GetComponent<Piece>() : nullptr;
  if (p) p->Setup(data);
  return p;
}

BoardSceneParts BuildBoard(World& world, Object* parent) {
  BoardSceneParts parts;
  parts.cellTemplate = CellTemplate;
  parts.pieceTemplate = PieceTemplate;

  Object* board = world.Create("Board", parent);
  board->localPosition = k_boardPosition;
  parts.board = board;

  const float centreY = PieceGrid::k_offsetY + 3.5f * k_cell;
  Object* frame = world.Create("Frame", board);
  frame->localPosition = {0, centreY, 0};
  auto* frameRenderer = AddSprite(frame, "Background", "board_frame", "Board", -10);
  frameRenderer->drawMode = SpriteRenderer::DrawMode::Sliced;
  frameRenderer->size = {8 * k_cell + 2 * k_frameMargin, 8 * k_cell + 2 * k_frameMargin};

  // Frame and placeholder cells stay hidden until the grid is initialised: the new player's
  // welcome popup stands over the open sea, with no dimmed board peeking out around it.
  frame->SetActive(false);
  Object* faux = world.Create("FauxGrid", board);
  faux->localPosition = {0, centreY, 0};
  auto* fauxRenderer = AddSprite(faux, "Background", "board_cell_00", "Board", -5);
  fauxRenderer->drawMode = SpriteRenderer::DrawMode::Sliced;
  fauxRenderer->size = {8 * k_cell, 8 * k_cell};
  faux->SetActive(false);

  auto* grid = board->AddComponent<PieceGrid>();
  grid->SegmentParent = board;
  grid->SegmentTemplate = CellTemplate;
  grid->TileSprites = {Atlas::GetSprite("Background", "board_cell_00"),
                       Atlas::GetSprite("Background", "board_cell_01")};
  grid->Frame = frameRenderer;
  grid->FrameMargin = k_frameMargin;
  grid->_fauxGrid = faux;
  parts.grid = grid;

  parts.ammoLabel = AddIncomeLabel(world, board, "AmmoLabel", "icon_ammo", -k_labelX + k_labelShift,
                                   &parts.ammoLabelContainer);
  parts.coinLabel = AddIncomeLabel(world, board, "CoinLabel", "icon_coin", k_labelX + k_labelShift,
                                   &parts.coinLabelContainer);
  grid->AmmoLabel = parts.ammoLabel;
  grid->CoinLabel = parts.coinLabel;
  grid->UpdateCoinAndAmmoLabels();
  return parts;
}

void InstallBoardDump() {
  // `seen`: the pieces written so far, a list that keeps its room from one dump to the next.
  StateDump::AddProvider([seen = std::vector<const Piece*>()](DumpWriter& root) mutable {
    PieceGrid* grid = PieceGrid::Instance;
    root.Key("board");
    if (!grid) {
      root.Null();
      return;
    }
    auto round2 = [](float v) { return StateDump::Round(double(v), 2); };
    root.BeginObject();
    root.Field("LengthX", grid->LengthX).Field("LengthY", grid->LengthY);
    root.Field("cellPitch", 0.78);  // PieceGrid::k_cellSize, written as the game states it
    root.Key("cells");
    root.BeginArray();
    for (int x = 0; x < grid->LengthX; ++x)
      for (int y = 0; y < grid->LengthY; ++y) {
        Vec3 w = grid->AnchorWorldPosition({x, y}, 0);
        root.BeginObject();
        root.Field("x", x).Field("y", y);
        root.Key("world");
        root.Values(round2(w.x), round2(w.y));
        if (GridSegment* s = grid->SegmentAt({x, y}); s && s->HasObstacle)
          root.Field("obstacle", true);
        root.End();
      }
    root.End();
    // The placement colours the player sees while dragging: every cell whose overlay is not at
    // rest, as "ok" (the drop would take it), "bad" (refused) or "connection" (a deck place the
    // dragged ship would offer).
    root.Key("feedback");
    root.BeginArray();
    for (int x = 0; x < grid->LengthX; ++x)
      for (int y = 0; y < grid->LengthY; ++y) {
        const GridSegment* s = grid->SegmentAt({x, y});
        if (!s || !s->Feedback || s->Feedback->color == s->LastColor) continue;
        const Color c = s->Feedback->color;
        const char* look = c == PieceGrid::kOk           ? "ok"
                           : c == PieceGrid::kBad        ? "bad"
                           : c == PieceGrid::kConnection ? "connection"
                                                         : "other";
        root.BeginObject();
        root.Field("x", x).Field("y", y).Field("color", look);
        root.End();
      }
    root.End();
    root.Key("connectionCells");
    root.BeginArray();
    for (Vector2Int c : grid->ConnectionCells) root.Values(c.x, c.y);
    root.End();
    root.Key("pieces");
    root.BeginArray();
    seen.clear();
    for (int x = 0; x < grid->LengthX; ++x)
      for (int y = 0; y < grid->LengthY; ++y) {
        const Piece* p = grid->PieceAt({x, y});
        if (!p || std::find(seen.begin(), seen.end(), p) != seen.end()) continue;
        seen.push_back(p);
        Vec3 w = p->GetObject()->Position();
        root.BeginObject();
        root.Field("id", p->Id).Field("Type", ToString(p->Type)).Field("Level", p->Data.Level);
        root.Key("Coords");
        root.Values(p->Coords.x, p->Coords.y);
        root.Key("world");
        root.Values(round2(w.x), round2(w.y));
        root.End();
      }
    root.End();
    root.Field("ammoIncome", grid->ExpectedAmmo())
        .Field("coinIncome", grid->ExpectedCoins())
        .Field("dragging", PieceDrag::IsDragging);
    // The line that says why the last drop was refused, while it shows; null otherwise.
    const std::string_view refusal = DropNotice::Current();
    root.Key("refusal");
    if (refusal.empty())
      root.Null();
    else
      root.String(refusal);
    root.End();
  });
}

}  // namespace scenes
