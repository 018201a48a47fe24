#pragma once
// A stage: its board size, time of day and how many waves it draws from each formation pool.
// A stage is a run of easy, medium and hard waves, followed by a boss wave on every fifth stage of
// the player's progress (stages 4, 9, 14, ... counted from 0). Each wave is one formation
// (WaveLayout) drawn from the pool of its difficulty.
//
// Stages holds the stage rows (the battle plays the first); EasyLayouts, MediumLayouts,
// HardLayouts and BossLayouts hold the formations. All are built on first use and never change.
// A formation's positions are fractions of the enemy spawn area, (0, 0) its minimum corner and
// (1, 1) its maximum; the spawner clamps them to [0, 1].
#include <vector>

#include "Game/GameTypes.h"
#include "engine/core/Math.h"

// One spawn point of a formation.
struct WaveElement {
  engine::Vec2 Pos;                            // fraction of the spawn area, x and y in [0, 1]
  EnemyArchetype Type = EnemyArchetype::Base;  // which kind of enemy stands here
};

// One formation: its spawn points in spawn order. Two elements may share a position.
struct WaveLayout {
  std::vector<WaveElement> Elements;
};

class StageData {
 public:
  Vector2Int GridSize{8, 8};               // columns x rows of the board
  ::DayTime DayTime = ::DayTime::morning;  // selects the background art
  int EasyWaves = 0;                       // waves drawn from EasyLayouts
  int MediumWaves = 0;                     // waves drawn from MediumLayouts
  int HardWaves = 0;                       // waves drawn from HardLayouts

  // An 8 x 8 morning stage with no waves; the battle builds its tutorial stage from it.
  StageData() = default;

  // Whether the player's current stage ends with a boss wave: (Player::Stage + 1) mod 5 == 0.
  // It depends on the profile, not on the row.
  bool Boss() const;
  // EasyWaves + MediumWaves + HardWaves, plus 1 on a boss stage.
  int Waves() const;

  // The pool a wave draws its formation from, by 0-based wave index: the boss pool when
  // bossWave, else easy, medium and hard in turn for as many waves as each count says; nullptr
  // for a wave beyond them (it spawns nothing).
  const std::vector<WaveLayout>* PoolForWave(int waveIndex, bool bossWave) const;

  static const std::vector<StageData>& Stages();
  static const std::vector<WaveLayout>& EasyLayouts();
  static const std::vector<WaveLayout>& MediumLayouts();
  static const std::vector<WaveLayout>& HardLayouts();
  static const std::vector<WaveLayout>& BossLayouts();
};
