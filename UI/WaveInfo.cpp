#include "UI/WaveInfo.h"

#include <fmt/format.h>

#include <algorithm>

#include "Game/EnemyData.h"
#include "Game/Inventory.h"
#include "Game/PieceData.h"
#include "Game/PieceDrag.h"
#include "Game/WaveReport.h"
#include "Managers/Atlas.h"
#include "Managers/EnemyManager.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

using namespace engine;

namespace {

void SetShown(Object* o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

// What the player reads for a health or damage number: ten times the internal value, whole.
std::string Shown10(float v) { return fmt::format("{:.0f}", double(v) * 10); }

}  // namespace

// ---- The next wave.

std::vector<WavePreview::Kind> WavePreview::Count(const std::vector<const EnemyData*>& wave) {
  std::vector<Kind> kinds;
  for (const EnemyData* e : wave) {
    if (!e) continue;
    auto it =
        std::find_if(kinds.begin(), kinds.end(), [e](const Kind& k) { return k.Type == e->Type; });
    if (it == kinds.end()) {
      kinds.push_back({e->Type, 1, e->IsBoss});
    } else {
      ++it->Count;
    }
  }
  // The boss first: it is what the wave is about.
  std::stable_sort(kinds.begin(), kinds.end(),
                   [](const Kind& a, const Kind& b) { return a.Boss && !b.Boss; });
  return kinds;
}

std::string WavePreview::IconName(const EnemyData& data) {
  // Creatures and the bosses are whole pictures; skeletons and zombies stand in by their body.
  if (data.Family == EnemyFamily::Creature || data.IsBoss)
    return std::string(ToString(data.Type)) + "_00";
  return data.InternalName + "_Body";
}

bool WavePreview::Shown() const { return Panel && Panel->GetObject()->ActiveSelf(); }

void WavePreview::Update() {
  const GameManager* gm = GameManager::s_Instance;
  // Once the strip has come to rest with the shop button it stands beside: not over the board
  // while that still scales in, and not at its place while the strip and the button still slide
  // up to it (nor, the button not yet on screen, wherever it stood last).
  const bool due = gm && gm->State == GameState::Buy && gm->Wave >= 0 && !gm->StageEnded() &&
                   !Player::NewUser() && EnemyManager::s_Instance && Inventory::s_Instance &&
                   Inventory::s_Instance->StripInPlace() && ShopButton &&
                   ShopButton->GetObject()->ActiveInHierarchy();
  if (!due) {
    if (Panel) SetShown(Panel->GetObject(), false);
    _kinds.clear();
    _wave = -2;
    return;
  }
  // While a piece is held the sell button takes the bottom corner: the preview steps aside.
  if (PieceDrag::IsDragging) {
    if (Panel) SetShown(Panel->GetObject(), false);
    _wave = -2;
    return;
  }
  const int phase = static_cast<int>(gm->onboardingPhase);
  if (gm->Wave != _wave || phase != _phase) {
    _wave = gm->Wave;
    _phase = phase;
    Refresh();
  }
}

void WavePreview::Refresh() {
  _kinds = Count(EnemyManager::s_Instance->PreviewWave());
  const int shown = std::min<int>(k_rows, int(_kinds.size()));
  for (int i = 0; i < k_rows; ++i) {
    SetShown(Rows[i], i < shown);
    if (i >= shown) continue;
    const Kind& k = _kinds[size_t(i)];
    const EnemyData* data = EnemyData::Find(k.Type);
    if (Icons[i] && data) Icons[i]->sprite = Atlas::GetSprite("Enemies", IconName(*data));
    // The last row stands for every kind that has no row of its own.
    int count = k.Count;
    if (i == k_rows - 1)
      for (size_t j = size_t(k_rows); j < _kinds.size(); ++j) count += _kinds[j].Count;
    if (Counts[i]) Counts[i]->SetText(fmt::format("x{}", count));
    SetShown(BossTags[i], k.Boss);
  }
  if (Panel) {
    SetShown(Panel->GetObject(), shown > 0);
    // As tall as its rows.
    Vec2 size = Panel->SizeDelta();
    size.y = 64 + 70.0f * float(shown);
    Panel->SetSizeDelta(size);
  }
}

void WavePreview::LateUpdate() {
  if (!Shown() || !ShopButton || !ShopButton->GetObject()->ActiveInHierarchy()) return;
  Object* self = Panel->GetObject();
  Rect shop;
  Vec2 left;
  if (!ShopButton->ScreenRect(shop)) return;
  // The button's left middle in the panel's own space, then in its parent's (no scale between).
  if (!Panel->ScreenToLocal({shop.x, shop.y + shop.height * 0.5f}, left)) return;
  left = {left.x + self->localPosition.x, left.y + self->localPosition.y};
  const Rect area = RectTransform::LocalRectOf(self->Parent());
  const float width = std::min(k_width, left.x - k_gap - (area.x + k_margin));
  Vec2 size = Panel->SizeDelta();
  size.x = std::max(width, 0.0f);
  Panel->SetSizeDelta(size);
  // The pivot is the panel's right middle.
  self->localPosition = {left.x - k_gap, left.y, self->localPosition.z};
}

// ---- The wave's report.

bool WaveReportPanel::Shown() const { return Panel && Panel->ActiveSelf(); }

void WaveReportPanel::Show() {
  WaveReport* report = WaveReport::s_Instance;
  const GameManager* gm = GameManager::s_Instance;
  if (!report || !Panel) return;
  report->Complete();
  _wave = gm ? gm->Wave : report->Wave;
  _rows.clear();
  for (const WaveReportUnit& u : report->Units)
    _rows.push_back({u.Type, u.Level, u.Ship, u.Dealt, u.Taken});
  if (_rows.empty()) return;
  // Most damage first, equal ones in their order (an insertion sort: a few rows, and no buffer
  // to allocate as std::stable_sort's).
  for (size_t i = 1; i < _rows.size(); ++i)
    for (size_t j = i; j > 0 && _rows[j - 1].Dealt < _rows[j].Dealt; --j)
      std::swap(_rows[j - 1], _rows[j]);
  if (Title) Title->SetText(fmt::format("Wave {} report", _wave + 1));
  for (int i = 0; i < k_rows; ++i) {
    const bool used = i < int(_rows.size());
    SetShown(RowObjects[i], used);
    if (!used) continue;
    const Row& r = _rows[size_t(i)];
    const PieceData* d = PieceData::Find(r.Type);
    if (Icons[i])
      Icons[i]->sprite = Atlas::GetSprite("Pieces", std::string(ToString(r.Type)) + "_00");
    if (Names[i])
      Names[i]->SetText(
          fmt::format("{} Lv{}", d ? d->Name : std::string(ToString(r.Type)), r.Level + 1));
    if (DealtTexts[i]) DealtTexts[i]->SetText(Shown10(r.Dealt));
    if (TakenTexts[i]) TakenTexts[i]->SetText(Shown10(r.Taken));
  }
  if (More) {
    const int rest = int(_rows.size()) - k_rows;
    SetShown(More->GetObject(), rest > 0);
    if (rest > 0) More->SetText(fmt::format("+{} more", rest));
  }
  // As tall as its rows.
  if (auto* rt = Panel->GetComponent<RectTransform>()) {
    const int rows = std::min<int>(k_rows, int(_rows.size()));
    Vec2 size = rt->SizeDelta();
    size.y = k_head + k_rowHeight * float(rows) + (int(_rows.size()) > k_rows ? k_foot : 20.0f);
    rt->SetSizeDelta(size);
  }
  _age = 0;
  _inBuild = 0;
  Panel->SetActive(true);
}

void WaveReportPanel::Dismiss() { SetShown(Panel, false); }

void WaveReportPanel::Update() {
  const GameManager* gm = GameManager::s_Instance;
  if (!gm) return;
  if (gm->State == GameState::Combat) {
    _fighting = true;
    Dismiss();
    return;
  }
  // A cleared wave with more to come: the stage's end has a screen of its own.
  // A new player's guided battle keeps to its own steps.
  if (_fighting && gm->State == GameState::Gameover) {
    _fighting = false;
    if (!gm->StageEnded() && !Player::NewUser()) Show();
  }
  if (!Shown()) return;
  const float dt = Time::unscaledDeltaTime;
  _age += dt;
  if (gm->State == GameState::Buy) _inBuild += dt;
  // Gone by the time the strip and its buttons are back, so it never stands over them.
  const bool stripBack = gm->State == GameState::Buy && Inventory::s_Instance &&
                         Inventory::s_Instance->BuildPhaseOpen();
  if (_age >= k_maxSeconds || _inBuild >= k_intoBuild || stripBack || gm->StageEnded()) Dismiss();
}
