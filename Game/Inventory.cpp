#include "Game/Inventory.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "Game/Combat.h"
#include "Game/CombatShip.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/PieceDrag.h"
#include "Game/PieceGrid.h"
#include "Game/ShipManager.h"
#include "Game/ShopPanel.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "Managers/SoundManager.h"
#include "Managers/TroopManager.h"
#include "Tools/SpriteHorizontalLayout2D.h"
#include "Util/DevMode.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/StateReset.h"
#include "engine/input/Input.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {

constexpr float k_veilFade = 0.2f;        // seconds
constexpr float k_backdropFade = 0.2f;    // seconds, unscaled
constexpr float k_pieceScaleTime = 0.2f;  // seconds
constexpr float k_sellTime = 0.3f;        // seconds
constexpr float k_sellTextTime = 0.2f;    // seconds
constexpr float k_pulseTime = 0.2f;       // seconds per half of a button pulse
constexpr float k_pulseScale = 0.95f;
constexpr float k_warnColorTime = 0.1f;  // seconds per loop, 4 loops yoyo
constexpr float k_shakeTime = 0.2f;
constexpr float k_shakeStrength = 0.2f;  // world units
constexpr int k_devPieces = 3;           // pieces the development key adds

Object* BoardObject() {
  PieceGrid* grid = PieceGrid::Instance;
  if (!grid) return nullptr;
  return grid->SegmentParent ? grid->SegmentParent : grid->GetObject();
}

int ColumnsOf(const Piece* piece) {
  int cols = 0;
  float centre = 0;
  SpriteHorizontalLayout2D::TryGetFootprintMetrics(piece, cols, centre);
  return cols;
}

int ShipsAmongAllPieces() {
  int n = 0;
  for (const Piece* p : Piece::s_AllPieces)
    if (p->IsShip()) ++n;
  return n;
}

Tween FadeRenderer(SpriteRenderer* r, float alpha, float duration) {
  return Tweens::ToAlpha([r] { return r->color; }, [r](Color c) { r->color = c; }, alpha, duration)
      .SetLink(r->GetObject());
}

Tween ColorRenderer(SpriteRenderer* r, Color color, float duration) {
  return Tweens::To([r] { return r->color; }, [r](Color c) { r->color = c; }, color, duration)
      .SetLink(r->GetObject());
}

// The first `visible` characters of a label, counting a rich-text tag ("<sprite=1>") as one
// character that is kept or dropped whole, so a shrinking label never shows half a tag.
std::string VisiblePrefix(const std::string& text, size_t visible) {
  size_t i = 0, shown = 0;
  while (i < text.size() && shown < visible) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      i = close == std::string::npos ? text.size() : close + 1;
    } else {
      ++i;
    }
    ++shown;
  }
  return text.substr(0, i);
}

size_t VisibleLength(const std::string& text) {
  size_t i = 0, n = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      i = close == std::string::npos ? text.size() : close + 1;
    } else {
      ++i;
    }
    ++n;
  }
  return n;
}

// A piece joining the strip is drawn only inside the strip's window; one leaving it (lifted by a
// drag) is drawn everywhere again.
void ClipToStrip(Piece* piece, bool clipped) {
  if (!piece) return;
  std::vector<SpriteRenderer*> renderers;
  piece->GetObject()->GetComponentsInChildren(renderers, true);
  for (SpriteRenderer* r : renderers)
    r->maskInteraction = clipped ? MaskInteraction::VisibleInsideMask : MaskInteraction::None;
}

// A button's press feedback: grey and back, 0.95 and back, 0.2 s each.
void PulseButton(SpriteRenderer* image) {
  if (!image) return;
  Object* o = image->GetObject();
  Sequence s = Tweens::Sequence();
  s.Append(ColorRenderer(image, Inventory::k_grey, k_pulseTime))
      .Join(Tweens::Scale(o, k_pulseScale, k_pulseTime))
      .Append(ColorRenderer(image, Color::White(), k_pulseTime))
      .Join(Tweens::Scale(o, 1.0f, k_pulseTime))
      .SetLink(o);
}

// The shop's close button takes taps only during the build phase.
void SetCloseButtonHitArea(Button* button, bool enabled) {
  if (!button) return;
  if (Graphic* g = button->TargetGraphic()) {
    g->raycastTarget = enabled;
  } else {
    button->SetEnabled(enabled);
  }
}

// Stable order by one key, descending: the first in the list stays first among equals.
template <class Key>
void StableSortDescending(std::vector<size_t>& order, Key key) {
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) > key(b); });
}

}  // namespace

void Inventory::Awake() {
  s_Instance = this;
  // The merge cap: one level for every unlock threshold the upgrade tree has reached.
  const int level = Player::UpgradeLevel();
  int cap = 0;
  for (int threshold : PieceData::MergeUnlock)
    if (level >= threshold) ++cap;
  Piece::MaxMerge = cap;
}

void Inventory::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
}

void Inventory::Update() {
  // Development shortcut (only with --dev): three random pieces into the strip.
  if (!DevMode::Enabled() || !Input::GetKeyDown("z")) return;
  const auto& list = PieceData::PieceList();
  if (list.empty()) return;
  for (int i = 0; i < k_devPieces; ++i) {
    const int index = Random::Range(0, int(list.size()));
    if (Piece* p = CreatePiece(list[size_t(index)])) AddPiece(p);
  }
}

// ---- Build phase.

void Inventory::Init() {
  Object* self = GetObject();
  _buildPhaseOpen = true;
  if (_blackBackgrtound) {
    _blackBackgrtound->GetObject()->SetActive(true);
    FadeRenderer(_blackBackgrtound, k_veilAlpha, k_veilFade);
  }
  _holderMove.Kill();
  _holderMove = Tweens::LocalMoveY(self, s_PositionY, k_animationTiming);

  UpdateBattleButton();
  if (ShipManager::s_Instance) ShipManager::s_Instance->Clean();
  if (TroopManager::s_Instance) TroopManager::s_Instance->Clean();
  // The close button was switched off when the fleet launched; the build phase needs it back.
  SetCloseButtonHitArea(_closeButton, true);

  if (Object* board = BoardObject()) {
    Tweens::LocalMoveY(board, k_boardBuildY, k_animationTiming);
    Tweens::Scale(board, 1.0f, k_animationTiming);
  }

  auto opened = [this] {
    if (Player::NewUser() && GameManager::s_Instance) {
      // The backdrop is done a little before the holder comes to rest; the tutorial's hand
      // points at the buttons on the holder, so it must find them where they stay.
      _holderMove.Complete();
      GameManager::s_Instance->ExecuteAndAdvanceOnboarding();
    }
    if (_background) _background->GetObject()->SetActive(true);
    if (GameManager::s_Instance && GameManager::s_Instance->Wave == 0) AddStartingPiece();
  };
  if (_background) {
    _backdropTween.Kill();
    _backdropTween = ColorRenderer(_background, Color::White(), k_backdropFade)
                         .SetUpdate(true)
                         .OnComplete(opened);
  } else {
    opened();
  }
}

Piece* Inventory::CreatePiece(const PieceData& data) {
  if (!PieceTemplate) return nullptr;
  Object* o = GetObject()->GetWorld().Instantiate(PieceTemplate, ShopContainer);
  Piece* p = o ? o->GetComponent<Piece>() : nullptr;
  if (p) p->Setup(data);
  return p;
}

void Inventory::AddStartingPiece() {
  const PieceData* ship = PieceData::Find(PieceType::basic_ship_1);
  if (!ship) return;
  if (Piece* p = CreatePiece(*ship)) AddPiece(p);
}

void Inventory::AddPiece(Piece* piece) {
  if (!piece) return;
  Object* o = piece->GetObject();
  o->SetParent(ShopContainer, true);
  if (piece->PieceDrag && piece->PieceDrag->SortingGroup)
    piece->PieceDrag->SortingGroup->SetSortingLayer("Grid");
  Tweens::Scale(o, 1.0f, k_pieceScaleTime);
  if (std::find(ShopList.begin(), ShopList.end(), piece) == ShopList.end())
    ShopList.push_back(piece);
  ClipToStrip(piece, StripMask != nullptr);
  if (Layout) Layout->Rebuild();
  UpdateArrows();
}

void Inventory::RemovePiece(Piece* piece) {
  ShopList.erase(std::remove(ShopList.begin(), ShopList.end(), piece), ShopList.end());
  ClipToStrip(piece, false);
  if (Layout) Layout->StopMoving(piece);
}

void Inventory::UpdateArrows() {
  Piece::DeactivateArrows();
  // A copy: an arrow refresh may rebuild a piece's pictures but never adds or removes pieces,
  // still the list is not ours to iterate while others may change it.
  const std::vector<Piece*> pieces = Piece::s_AllPieces;
  for (Piece* p : pieces) p->UpdateArrow();
}

void Inventory::UpdateBattleButton() {
  if (!BattleButtonImage) return;
  const bool ready = PieceGrid::Instance && PieceGrid::Instance->HasDamagePiece();
  BattleButtonImage->color = ready ? Color::White() : k_grey;
}

int Inventory::CurrentInventorySize() const {
  int size = 0;
  for (const Piece* p : ShopList)
    if (p) size += ColumnsOf(p);
  return size;
}

bool Inventory::Fits(Piece* piece) {
  if (!piece) return false;
  const int columns = ColumnsOf(piece);
  const bool fits = CurrentInventorySize() + columns <= k_maxShopSize;
  if (!fits && _background) {
    // Finish a warning still running first, so the backdrop always comes back to its colour
    // and its place.
    _warnColor.Kill(true);
    _warnShake.Kill(true);
    _warnColor =
        ColorRenderer(_background, _redWarning, k_warnColorTime).SetLoops(4, LoopType::Yoyo);
    SpriteRenderer* background = _background;
    _warnShake = Tweens::ShakePosition(background->GetObject(), k_shakeTime, k_shakeStrength, 10,
                                       90, false, true)
                     .OnComplete([background] {
                       background->GetObject()->localPosition = k_backgroundRest;
                     });
  }
  return fits;
}

void Inventory::ShowSell(Piece* piece) {
  if (!piece) return;
  if (piece->IsShip() && ShipsAmongAllPieces() < 2) return;
  KillSellTweens();
  if (SellImage) _sellFade = FadeRenderer(SellImage, 1, k_sellTime);
  if (Sell) _sellMove = Tweens::LocalMoveY(Sell, k_sellShownY, k_sellTime);
  if (SellText) SellText->text = fmt::format("SELL\n{}<sprite=1>", piece->Data.Value());
  // The sell button rises where the shop button stands: the shop button steps aside meanwhile.
  if (_summonButtonImage && _summonButtonImage->ActiveSelf()) {
    _summonButtonImage->SetActive(false);
    _shopSteppedAside = true;
  }
}

void Inventory::HideSell() {
  KillSellTweens();
  if (_summonButtonImage && _shopSteppedAside) _summonButtonImage->SetActive(true);
  _shopSteppedAside = false;
  if (SellImage) _sellFade = FadeRenderer(SellImage, 0, k_sellTime);
  if (Sell) _sellMove = Tweens::LocalMoveY(Sell, k_sellHiddenY, k_sellTime);
  if (SellText && !SellText->text.empty()) {
    // The label empties character by character.
    TextRenderer* label = SellText;
    const std::string full = label->text;
    const size_t length = VisibleLength(full);
    _sellText = Tweens::Float(float(length), 0, k_sellTextTime, [label, full](float shown) {
                  label->text = VisiblePrefix(full, size_t(std::lround(std::max(shown, 0.0f))));
                }).SetLink(label->GetObject());
  }
}

void Inventory::KillSellTweens() {
  _sellFade.Kill();
  _sellMove.Kill();
  _sellText.Kill();
}

void Inventory::OpenShop() {
  PulseButton(SummonButtonImage);
  ::ShopPanel* shop = Shop;
  if (!shop && GameManager::s_Instance) shop = GameManager::s_Instance->ShopPanel;
  if (!shop) shop = ::ShopPanel::s_Instance;
  if (shop) shop->Open();
}

// ---- Launch.

void Inventory::Battle() {
  PieceGrid* grid = PieceGrid::Instance;
  if (!grid || !grid->HasDamagePiece()) return;
  // One launch per build phase: a second press while the fleet is out would spawn it again.
  if (GameManager::s_Instance && GameManager::s_Instance->State != GameState::Buy) return;
  if (!_buildPhaseOpen) return;
  _buildPhaseOpen = false;

  if (SoundManager::s_Instance) SoundManager::s_Instance->Play(clips::ButtonPress, 1);
  Piece::DeactivateArrows();

  if (GameManager::s_Instance) GameManager::s_Instance->InitCombat();
  SpawnShips();

  SetCloseButtonHitArea(_closeButton, false);
  PulseButton(BattleButtonImage);

  Tweens::LocalMoveY(GetObject(), s_PositionY * 3, k_animationTiming);
  if (Object* board = BoardObject()) {
    Tweens::LocalMoveY(board, k_boardCombatY, k_animationTiming);
    Tweens::Scale(board, k_boardCombatScale, k_animationTiming);
  }

  if (_background) {
    SpriteRenderer* background = _background;
    _backdropTween.Kill();
    _backdropTween = ColorRenderer(background, Color::Clear(), k_backdropFade)
                         .SetUpdate(true)
                         .OnComplete([background] { background->GetObject()->SetActive(false); });
  }
  if (_blackBackgrtound) FadeRenderer(_blackBackgrtound, 0, k_veilFade);
}

std::vector<Vec2> Inventory::LayoutFleet(const std::vector<Vector2Int>& anchors) {
  const size_t n = anchors.size();
  std::vector<Vec2> slots(n, Vec2{-1, -1});
  usedPositions.clear();
  auto column = [&](size_t i) { return anchors[i].x; };
  auto row = [&](size_t i) { return anchors[i].y; };
  auto assign = [&](size_t ship, Vec2 slot) {
    slots[ship] = slot;
    usedPositions.push_back(slot);
  };

  if (n == 1) {
    assign(0, {0.5f, 0.5f});
  } else if (n == 2) {
    std::vector<size_t> order{0, 1};
    StableSortDescending(order, row);
    assign(order[0], {0.5f, 0.75f});
    assign(order[1], {0.5f, 0.25f});
  } else if (n == 3) {
    size_t right = 0;
    for (size_t i = 1; i < n; ++i)
      if (column(i) > column(right)) right = i;
    std::vector<size_t> rest;
    for (size_t i = 0; i < n; ++i)
      if (i != right) rest.push_back(i);
    StableSortDescending(rest, row);
    assign(right, {0.75f, 0.5f});
    assign(rest[0], {0.25f, 0.75f});
    assign(rest[1], {0.25f, 0.25f});
  } else if (n == 4) {
    std::vector<size_t> order{0, 1, 2, 3};
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return column(a) < column(b); });
    std::vector<size_t> left{order[0], order[1]}, right{order[2], order[3]};
    StableSortDescending(left, row);
    StableSortDescending(right, row);
    assign(left[0], {0.25f, 0.85f});
    assign(left[1], {0.25f, 0.15f});
    assign(right[0], {0.75f, 0.65f});
    assign(right[1], {0.75f, 0.35f});
  } else if (n >= 5) {
    for (size_t s = 0; s < n; ++s) {
      Vec2 slot{-1, -1};
      const float x = float(anchors[s].x), y = float(anchors[s].y);
      for (int i = 0; i <= 2 && slot == Vec2{-1, -1}; ++i) {
        for (int j = 0; j <= 3 && slot == Vec2{-1, -1}; ++j) {
          const int c = int(std::fmod((x * 0.125f + 0.1f) * 3.0f + float(i), 3.0f));
          const auto& slotsOfColumn = ShipPositions[size_t(c)];
          const int r =
              int(std::fmod((y * 0.125f + 0.1f) * 4.0f + float(j), float(slotsOfColumn.size())));
          const Vec2 candidate = slotsOfColumn[size_t(r)];
          if (std::find(usedPositions.begin(), usedPositions.end(), candidate) ==
              usedPositions.end())
            slot = candidate;
        }
      }
      slots[s] = slot;
      usedPositions.push_back(slot);
    }
  }
  return slots;
}

Vec2 Inventory::PreferredSlot(Vector2Int anchor) const {
  const int c = int(std::fmod((float(anchor.x) * 0.125f + 0.1f) * 3.0f, 3.0f));
  const auto& column = ShipPositions[size_t(c)];
  const int r = int(std::fmod((float(anchor.y) * 0.125f + 0.1f) * 4.0f, float(column.size())));
  return column[size_t(r)];
}

void Inventory::SpawnShips() {
  ShipManager* ships = ShipManager::s_Instance;
  if (ships) {
    const std::vector<CombatShip*> old = ships->Ships;
    for (CombatShip* ship : old)
      if (!ship->IsDead()) ship->Die();
  }
  const size_t first = ships ? ships->Ships.size() : 0;
  if (PieceGrid* grid = PieceGrid::Instance) {
    const std::vector<Piece*> pieces = grid->ShipPieces;
    for (Piece* p : pieces) p->InstantiateCombatShip();
  }
  usedPositions.clear();
  if (!ships) return;

  // The fleet of this launch, in registry order.
  std::vector<CombatShip*> fleet(ships->Ships.begin() + std::ptrdiff_t(first), ships->Ships.end());
  std::vector<Vector2Int> anchors;
  anchors.reserve(fleet.size());
  for (CombatShip* ship : fleet)
    anchors.push_back(ship->Piece ? ship->Piece->Coords : Vector2Int{});
  const std::vector<Vec2> slots = LayoutFleet(anchors);

  Combat* combat = Combat::s_Instance;
  if (!combat || !combat->MinSpawnPos || !combat->MaxSpawnPos) return;
  const Vec3 min = combat->MinSpawnPos->Position(), max = combat->MaxSpawnPos->Position();
  const float width = max.x - min.x, height = max.y - min.y;
  for (size_t i = 0; i < fleet.size(); ++i) {
    Vec2 slot = slots[i];
    // Every slot taken (twelve ships or more): the ship shares the slot its place on the board
    // prefers rather than fighting outside the combat area.
    if (slot == Vec2{-1, -1}) slot = PreferredSlot(anchors[i]);
    fleet[i]->GetObject()->SetPosition({min.x + width * slot.x, min.y + height * slot.y, 0});
  }
}

// Put back by every runtime, at its start and its end (engine/core/StateReset.h).
const engine::StateReset s_positionReset{
    [] { Inventory::s_PositionY = Inventory::k_defaultPositionY; }};
