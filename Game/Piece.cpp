#include "Game/Piece.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "Game/Combat.h"
#include "Game/CombatShip.h"
#include "Game/Inventory.h"
#include "Game/PieceDrag.h"
#include "Game/PieceGrid.h"
#include "Game/ShipManager.h"
#include "Game/Troop.h"
#include "Managers/Atlas.h"
#include "Managers/FXManager.h"
#include "Managers/Player.h"
#include "Managers/SoundManager.h"
#include "Managers/TroopManager.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/StateReset.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr Color k_connectedColor{1, 1, 1, 1};
constexpr Color k_disconnectedColor{1, 0, 0, 1};

// ---- Calls into the neighbours of the board (the inventory strip, the effects service).
// The strip's pieces in order; empty without an inventory.
const std::vector<Piece*>& InventoryPieces() {
  static const std::vector<Piece*> none;
  return Inventory::s_Instance ? Inventory::s_Instance->ShopList : none;
}
void SparkleFX(Vec3 position) {
  if (FXManager::s_Instance) FXManager::s_Instance->SparkleFX(position);
}

}  // namespace

void Piece::Awake() {
  Id = s_nextId++;
  if (!PieceDrag) PieceDrag = GetObject()->GetComponent<::PieceDrag>();
  if (Arrow) Arrow->SetActive(false);
}

void Piece::OnEnable() {
  if (std::find(s_AllPieces.begin(), s_AllPieces.end(), this) == s_AllPieces.end())
    s_AllPieces.push_back(this);
}

void Piece::OnDisable() {
  auto it = std::find(s_AllPieces.begin(), s_AllPieces.end(), this);
  if (it != s_AllPieces.end()) s_AllPieces.erase(it);
}

void Piece::OnDestroy() {
  // A piece merged or sold away while its combat ship is still listed must not leave the ship
  // pointing at it.
  // When the whole scene is torn down the ship may already be gone: look only at a live one.
  if (_combatShip && _combatShip->Piece == this) _combatShip->Piece = nullptr;
  _combatShip.Reset();
}

void Piece::Setup(const PieceData& data) {
  PieceData copy(data);  // `data` may be Data itself (UpdateArrow, UpgradePiece)
  Data = copy;
  Type = Data.Type;
  Connections.assign(Data.ConnectionData.begin(), Data.ConnectionData.end());
  Footprint.assign(Data.FootprintData.begin(), Data.FootprintData.end());
  if (Footprint.empty()) Footprint.push_back({0, 0});
  RefreshSprite();

  // The hit boxes are kept and switched off rather than destroyed, so a piece that is set up
  // again (every merge hint refresh) reuses its components.
  for (BoxCollider2D* c : _colliders) c->SetEnabled(false);
  if (Visual) Visual->localPosition = VisualOffset();
  if (!PieceRenderer || !PieceRenderer->sprite) {
    return;
  }
  const Sprite& s = *PieceRenderer->sprite;
  const float pivotX = s.pivot.x * float(s.rect.w) / s.pixelsPerUnit;
  const float pivotY = s.pivot.y * float(s.rect.h) / s.pixelsPerUnit;
  Object* host = PieceRenderer->GetObject();
  size_t used = 0;
  for (Vector2Int v : Footprint) {
    BoxCollider2D* box = nullptr;
    if (used < _colliders.size()) {
      box = _colliders[used];
    } else {
      box = host->AddComponent<BoxCollider2D>();
      _colliders.push_back(box);
    }
    box->layer = HitLayer;
    box->offset = {(float(v.x) + 0.5f) * k_pieceSize - pivotX,
                   (float(v.y) + 0.5f) * k_pieceSize - pivotY};
    box->size = {k_pieceSize, k_pieceSize};
    box->SetEnabled(true);
    ++used;
  }
  // The merge arrow stands on the top row's cell nearest the picture's middle column.
  if (Arrow && !Footprint.empty()) {
    const float middle = float(Data.Width - 1) * 0.5f;
    Vector2Int top = Footprint.front();
    for (Vector2Int v : Footprint)
      if (v.y > top.y ||
          (v.y == top.y && std::abs(float(v.x) - middle) < std::abs(float(top.x) - middle)))
        top = v;
    Arrow->localPosition = {(float(top.x) + 0.5f) * k_pieceSize - pivotX,
                            (float(top.y) + 0.5f) * k_pieceSize - pivotY + 0.05f, 0};
  }
}

Vec3 Piece::VisualOffset() const {
  // The board snaps the piece's transform by a rule made for pictures whose pivot sits on the
  // anchor side of the footprint: half a unit right for an even column count, half a unit up for
  // an even row count, 0.75 more up for the sniper ship. Our pictures are centred on their
  // footprint, so the pictures' holder is moved by the difference: footprint cell (0, 0) of the
  // picture then lies exactly on the anchor cell.
  const int w = FootprintColumns(Footprint), h = FootprintRows(Footprint);
  const Vec2 snap = SnapOffset();
  float pivotX = float(w) * k_pieceSize * 0.5f, pivotY = float(h) * k_pieceSize * 0.5f;
  if (PieceRenderer && PieceRenderer->sprite) {
    const Sprite& s = *PieceRenderer->sprite;
    pivotX = s.pivot.x * float(s.rect.w) / s.pixelsPerUnit;
    pivotY = s.pivot.y * float(s.rect.h) / s.pixelsPerUnit;
  }
  const float half = k_pieceSize * 0.5f;
  return {pivotX - half - snap.x, pivotY - half - snap.y, 0};
}

Vec2 Piece::SnapOffset() const {
  const int w = FootprintColumns(Footprint), h = FootprintRows(Footprint);
  return {float((w - 1) % 2) * 0.5f,
          float((h - 1) % 2) * 0.5f + (Type == PieceType::sniper_ship ? 0.75f : 0.0f)};
}

void Piece::RefreshSprite() {
  const std::string back = fmt::format("{}_{:02}", Data.Back, Data.Level);
  const std::string picture = fmt::format("{}_piece_{:02}", Data.AssetName, Data.Level);
  if (PieceRenderer) PieceRenderer->sprite = Atlas::GetSprite("Pieces", back);
  SpriteRef pic = Atlas::GetSprite("Pieces", picture);
  if (FillRenderer) FillRenderer->sprite = pic;
  if (FrontRenderer) {
    FrontRenderer->sprite = pic;
    if (!IsShip()) FrontRenderer->color = Color::White();
  }
  if (FillRenderer) FillRenderer->SetFloat(SpriteRenderer::k_clipUvRight, 0);
}

void Piece::UpgradePiece() {
  Data.Level += 1;
  RefreshSprite();
  if (SoundManager::s_Instance) SoundManager::s_Instance->Play(clips::Merge, 0.3f);
  SparkleFX(GetObject()->Position());
  if (IsShip()) {
    Setup(Data);
    if (PieceDrag) PieceDrag->UpdatePlacement();
  }
}

void Piece::CheckConnected() {
  if (Data.SuperType != PieceSuperType::Crew && Data.SuperType != PieceSuperType::Weapon) return;
  bool connected = false;
  for (Piece* p : GetBoundPieces(true))
    if (p->IsShip()) connected = true;
  if (PieceRenderer) PieceRenderer->color = connected ? k_connectedColor : k_disconnectedColor;
}

std::vector<Piece*> Piece::GetBoundPieces(bool checkShip) const {
  std::vector<Piece*> bound;
  PieceGrid* grid = PieceGrid::Instance;
  // A piece that is not on the board touches nothing (its (-1, -1) anchor must not reach into
  // the board's first cells).
  if (!grid || !grid->InBounds(Coords)) return bound;
  for (Vector2Int v : Footprint) {
    for (Vector2Int d : _directions) {
      Vector2Int n = v + d;
      if (std::find(Footprint.begin(), Footprint.end(), n) != Footprint.end()) continue;
      Vector2Int cell = Coords + n;
      if (!grid->InBounds(cell)) continue;
      Piece* p = grid->PieceAt(cell);
      if (!p || p == this) continue;
      if (p->IsShip() && !checkShip) continue;
      auto same = std::find_if(bound.begin(), bound.end(),
                               [p](const Piece* q) { return q->Type == p->Type; });
      if (same != bound.end()) {
        if ((*same)->Data.Level < p->Data.Level) {
          bound.erase(same);
          bound.push_back(p);
        }
      } else {
        bound.push_back(p);
      }
    }
  }
  return bound;
}

void Piece::UpdateArrow() {
  Setup(Data);
  const int best = Player::MaxMerge();
  const int level = Data.Level;
  auto mergeable = [&](const Piece* p) {
    return p && p != this && p->Data.Level >= best && p->Type == Type && p->Data.Level == level &&
           level < MaxMerge;
  };
  if (PieceGrid* grid = PieceGrid::Instance) {
    for (auto& column : grid->Pieces)
      for (Piece* p : column)
        if (mergeable(p)) {
          if (Arrow) Arrow->SetActive(true);
          if (p->Arrow) p->Arrow->SetActive(true);
        }
  }
  for (Piece* q : InventoryPieces())
    if (mergeable(q) && Arrow) Arrow->SetActive(true);
}

void Piece::DeactivateArrows() {
  for (Piece* p : s_AllPieces)
    if (p->Arrow) p->Arrow->SetActive(false);
}

void Piece::InstantiateCombatShip() {
  if (!IsShip() || !ShipManager::s_Instance) return;
  _combatShip = ShipManager::s_Instance->Spawn(
      this,
      [this](const CombatShip::SlotList& troops, const CombatShip::SlotList& weapons) {
        SpawnTroops(troops, weapons);
      },
      nullptr);
  if (_combatShip && Combat::s_Instance) {
    // A pooled ship may come back from its pool with the scale it had under the combat root
    // baked in; it stands under the root untransformed, so every launch draws it the same size.
    Object* o = _combatShip->GetObject();
    o->SetParent(Combat::s_Instance->GetObject(), false);
    o->localScale = {1, 1, 1};
    o->localRotation = 0;
  }
}

void Piece::SpawnTroops(const std::vector<Vec3>& troopPositions,
                        const std::vector<Vec3>& weaponPositions) {
  if (!_combatShip || !TroopManager::s_Instance) return;
  size_t crewIndex = 0, weaponIndex = 0;
  Object* deck =
      _combatShip->ShipRenderer ? _combatShip->ShipRenderer->GetObject() : _combatShip->GetObject();
  for (Piece* p : GetBoundPieces(false)) {
    const PieceSuperType family = p->Data.SuperType;
    if (family == PieceSuperType::Ammo || family == PieceSuperType::Food) continue;
    const bool crew = family == PieceSuperType::Crew;
    const std::vector<Vec3>& slots = crew ? troopPositions : weaponPositions;
    if (slots.empty()) continue;  // a ship kind without places for this family fields none
    Troop* troop = TroopManager::s_Instance->Spawn(p->Data);
    if (!troop) continue;
    troop->ParentShip = _combatShip.Get();
    _combatShip->Troops.push_back(troop);
    Object* o = troop->GetObject();
    o->SetParent(deck, false);
    o->localScale = {Troop::k_Scale, Troop::k_Scale, Troop::k_Scale};
    size_t& index = crew ? crewIndex : weaponIndex;
    o->localPosition = slots[index % slots.size()];
    ++index;
    o->localRotation = 10;
  }
}

void Piece::AnimatePickUp(Vec3 objective) {
  if (!FillRenderer) return;
  Object* fill = FillRenderer->GetObject();
  FillRenderer->SetFloat(SpriteRenderer::k_clipUvRight, 0);
  Tweens::Scale(fill, 1.1f, 0.15f).SetLoops(2, LoopType::Yoyo);
  Tween move = Tweens::Move(fill, objective, 0.3f).OnComplete([fill] {
    fill->localPosition = {0, 0, 0};
  });
  if (MidEase) move.SetEase(MidEase);
}

// Put back by every runtime, at its start and its end (engine/core/StateReset.h).
const engine::StateReset s_piecesReset{[] {
  Piece::ResetIds();
  Piece::MaxMerge = Piece::k_defaultMaxMerge;
  Piece::s_AllPieces.clear();
}};
