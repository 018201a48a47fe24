/*
 * Builds and updates the menu's column of stage nodes and the dots between them. Init reads the
 * stored stage and rebuilds everything, while UpdatePath adapts the existing nodes to a changed
 * _currentStage. Both place and style nodes relative to _currentStage, so it has to be set before
 * either path or position code runs. Active and pooled objects alike stay children of this object.
 */
#include "UI/LevelPathManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Managers/Player.h"
#include "UI/LevelPoint.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {
RectTransform* RectOf(Object* o) { return o ? o->GetComponent<RectTransform>() : nullptr; }
}  // namespace

int LevelPathManager::CurrentStageFor(int storedStage) {
  const long long next = static_cast<long long>(storedStage) + 1;
  // Widened to long long so that adding 1 to INT_MAX cannot overflow. A stored 0 gives 1 and
  // INT_MAX gives INT_MAX - 7; the window's top is then INT_MAX - 1, which lets the loop in
  // InitializePath step past it without overflow.
  return static_cast<int>(std::clamp<long long>(next, 1, INT_MAX - k_visibleLevelsAbove - 1));
}

void LevelPathManager::Init() {
  _currentStage = CurrentStageFor(Player::Stage());
  InitializePath();
}

void LevelPathManager::InitializePath() {
  ClearAll();
  _lowestLoadedLevel = std::max(_currentStage - k_visibleLevelsBelow, 1);
  _highestLoadedLevel = _currentStage + k_visibleLevelsAbove;
  for (int l = _lowestLoadedLevel; l <= _highestLoadedLevel; ++l) CreateLevelPoint(l);
  RepositionAllPoints();
  CreateAllConnectors();
}

// Does not read the player's stage itself. When _currentStage goes from 3 to 4, stage 10 is added
// and stage 1 is trimmed; trimming comes last, so a node freed here is reused by a later call at
// the earliest.
void LevelPathManager::UpdatePath() {
  while (_highestLoadedLevel < _currentStage + k_visibleLevelsAbove) {
    ++_highestLoadedLevel;
    CreateLevelPoint(_highestLoadedLevel);
  }
  while (_lowestLoadedLevel > _currentStage - k_visibleLevelsBelow && _lowestLoadedLevel > 1) {
    --_lowestLoadedLevel;
    CreateLevelPoint(_lowestLoadedLevel);
  }
  RepositionAllPoints();
  UpdateVisualStates();
  CreateAllConnectors();
  TrimExcessLevels();
}

// Destroys every child, pooled ones included, so the pools must be emptied as well or they would
// hand out dead objects. The loop walks a copy because destroying may change the child list.
void LevelPathManager::ClearAll() {
  std::vector<Object*> children = GetObject()->Children();
  for (Object* child : children) GetObject()->GetWorld().Destroy(child);
  _activePoints.clear();
  _activeConnectors.clear();
  _poolPoints.clear();
  _poolConnectors.clear();
}

void LevelPathManager::CreateLevelPoint(int levelNumber) {
  if (levelNumber <= 0) return;
  for (LevelPoint* p : _activePoints)
    if (p->LevelNumber == levelNumber) return;
  LevelPoint* point = GetPointFromPool();
  if (!point) return;
  // A recycled node still carries its former stage until this call.
  point->Setup(levelNumber, GetStateFor(levelNumber));
  _activePoints.push_back(point);
}

LevelUIState LevelPathManager::GetStateFor(int levelNum) const {
  if (levelNum < _currentStage) return LevelUIState::Completed;
  if (levelNum == _currentStage) return LevelUIState::Current;
  return LevelUIState::Locked;
}

Vec2 LevelPathManager::CalculatePosition(int level) const {
  const float x = std::sin(0.6f * static_cast<float>(level)) * k_horizontalAmplitude;
  const int from = std::min(level, _currentStage), to = std::max(level, _currentStage);
  float distance = 0;
  for (int i = from; i < to; ++i) {
    // A step is doubled when either end is a multiple of 5. With current stage 3, stage 6 lies at
    // 180 + 360 + 360 = 900.
    const bool boss = i % 5 == 0 || (i + 1) % 5 == 0;
    distance += boss ? 2 * k_verticalSpacing : k_verticalSpacing;
  }
  return {x, level >= _currentStage ? distance : -distance};
}

void LevelPathManager::RepositionAllPoints() {
  for (LevelPoint* p : _activePoints)
    if (RectTransform* rt = RectOf(p->GetObject()))
      rt->SetAnchoredPosition(CalculatePosition(p->LevelNumber));
}

void LevelPathManager::UpdateVisualStates() {
  for (LevelPoint* p : _activePoints) p->Setup(p->LevelNumber, GetStateFor(p->LevelNumber));
}

void LevelPathManager::TrimExcessLevels() {
  // Runs backwards so that erasing an entry does not shift one still to be checked.
  for (size_t i = _activePoints.size(); i-- > 0;) {
    LevelPoint* p = _activePoints[i];
    if (p->LevelNumber < _currentStage - k_visibleLevelsBelow ||
        p->LevelNumber > _currentStage + k_visibleLevelsAbove) {
      ReturnPointToPool(p);
      _activePoints.erase(_activePoints.begin() + static_cast<long>(i));
    }
  }
}

void LevelPathManager::CreateAllConnectors() {
  for (Object* c : _activeConnectors) ReturnConnectorToPool(c);
  _activeConnectors.clear();
  // New nodes are appended whatever their number, so the list must be sorted before neighbours in
  // it can be joined.
  std::sort(
      _activePoints.begin(), _activePoints.end(),
      [](const LevelPoint* a, const LevelPoint* b) { return a->LevelNumber < b->LevelNumber; });
  for (size_t i = 0; i + 1 < _activePoints.size(); ++i) {
    LevelPoint* a = _activePoints[i];
    LevelPoint* b = _activePoints[i + 1];
    const Vec2 pa = CalculatePosition(a->LevelNumber), pb = CalculatePosition(b->LevelNumber);
    for (int k = 1; k <= 2; ++k) {
      float t = static_cast<float>(k) / 3.0f;
      // Shifts both dots away from the boss node. Leaving a boss, 1/3 and 2/3 become about 0.43
      // and 0.72; approaching one, about 0.28 and 0.57.
      if (a->IsBoss)
        t = t + 0.15f * (1 - t);
      else if (b->IsBoss)
        t = t - 0.15f * t;
      t = std::clamp(t, 0.0f, 1.0f);
      Object* conn = GetConnectorFromPool();
      if (!conn) continue;
      if (RectTransform* rt = RectOf(conn))
        rt->SetAnchoredPosition({pa.x + t * (pb.x - pa.x), pa.y + t * (pb.y - pa.y)});
      // Dots lie under the nodes.
      conn->SetAsFirstSibling();
      _activeConnectors.push_back(conn);
    }
  }
}

LevelPoint* LevelPathManager::GetPointFromPool() {
  if (!_poolPoints.empty()) {
    LevelPoint* p = _poolPoints.front();
    _poolPoints.pop_front();
    p->GetObject()->SetActive(true);
    return p;
  }
  if (!PointTemplate) return nullptr;
  Object* o = GetObject()->GetWorld().Instantiate(PointTemplate, GetObject());
  return o ? o->GetComponent<LevelPoint>() : nullptr;
}

Object* LevelPathManager::GetConnectorFromPool() {
  if (!_poolConnectors.empty()) {
    Object* c = _poolConnectors.front();
    _poolConnectors.pop_front();
    c->SetActive(true);
    return c;
  }
  if (!ConnectorTemplate) return nullptr;
  return GetObject()->GetWorld().Instantiate(ConnectorTemplate, GetObject());
}

// Only hides and queues the node; the caller must also take it out of _activePoints, or it would
// be both active and free for reuse.
void LevelPathManager::ReturnPointToPool(LevelPoint* point) {
  point->GetObject()->SetActive(false);
  _poolPoints.push_back(point);
}

void LevelPathManager::ReturnConnectorToPool(Object* conn) {
  conn->SetActive(false);
  _poolConnectors.push_back(conn);
}
