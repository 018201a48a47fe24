#pragma once
// The stage path of the menu's Game page: a winding column of stage nodes around the stage to
// play next, joined by two connector dots per step. Only the window from two stages below the
// current one (never below stage 1) to six above exists; nodes and dots are recycled through
// two first-in-first-out pools. Positions are anchored positions in canvas units with the
// current node at (sin(0.6 C) x 120, 0); the steps into and out of a boss stage are doubled.
//
// Stage numbers here are 1-based: the current stage is Player::Stage() + 1, kept inside
// [1, INT_MAX - 7] so that a stored stage of any size leaves the window's arithmetic finite.
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

class LevelPoint;
enum class LevelUIState;

class LevelPathManager : public engine::Component {
 public:
  static constexpr float k_verticalSpacing = 180;      // canvas units
  static constexpr float k_horizontalAmplitude = 120;  // canvas units
  static constexpr int k_visibleLevelsAbove = 6;
  static constexpr int k_visibleLevelsBelow = 2;

  // Templates from the scene: copies become children of the path.
  engine::Template PointTemplate;
  engine::Template ConnectorTemplate;

  std::vector<LevelPoint*> _activePoints;
  std::vector<engine::Object*> _activeConnectors;
  std::deque<LevelPoint*> _poolPoints;
  std::deque<engine::Object*> _poolConnectors;
  int _lowestLoadedLevel = 0;
  int _highestLoadedLevel = 0;
  int _currentStage = 1;

  void Init();
  void InitializePath();
  void UpdatePath();
  void ClearAll();
  void CreateLevelPoint(int levelNumber);
  LevelUIState GetStateFor(int levelNum) const;
  void RepositionAllPoints();
  void UpdateVisualStates();
  void TrimExcessLevels();
  void CreateAllConnectors();
  engine::Vec2 CalculatePosition(int level) const;

  LevelPoint* GetPointFromPool();
  engine::Object* GetConnectorFromPool();
  void ReturnPointToPool(LevelPoint* point);
  void ReturnConnectorToPool(engine::Object* conn);

  // The 1-based current stage for a stored 0-based stage, clamped as said above.
  static int CurrentStageFor(int storedStage);

  bool WantsUpdate() const override { return false; }
};
