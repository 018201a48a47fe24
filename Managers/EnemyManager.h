#pragma once
// The enemy registry of the battle scene and the wave's generator. It keeps the live enemies in
// Enemies, updates them every frame of a fought wave and takes the dead ones out after all
// updates. MinTransform and MaxTransform are the corners of the enemy spawn box (to the right of
// the fleet); a relative position (u, v) in a formation means MinTransform + (u x width, v x
// height).
//
// FindTarget answers, for every enemy that asks, which player fighter to attack: a live defense
// ship draws every choice; otherwise the nearest live ship that is not a stealth ship (rows count
// four times as much as columns), then a stealth ship; on the chosen ship its first available
// weapon unit, else its first available crew unit, else the hull.
//
// Waves. GenerateWave draws the wave's formation with the manager's own generator, seeded with
// the player's stage when the battle scene is built, so every play of a stage from the same
// profile meets the same formations and kinds, wave after wave. Boss and special enemies come
// from the family of the current world type (creatures, skeletons, zombies in turn, every five
// stages); base enemies mix every family unlocked so far.
#include <vector>

#include "Game/StageData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
class Object;
}

class Enemy;
class EnemyData;
class EnemyPool;
class Targetable;

class EnemyManager : public engine::Component {
 public:
  static inline EnemyManager* s_Instance = nullptr;

  EnemyPool* Pool = nullptr;
  std::vector<Enemy*> Enemies;
  std::vector<Enemy*> EnemiesToRemove;
  engine::Object* MinTransform = nullptr;
  engine::Object* MaxTransform = nullptr;

  // Called once per wave when combat starts.
  void GenerateWave();
  // The enemies GenerateWave would place now, in placing order, drawn on a copy of the
  // generator (the build phase's preview of the next wave; boss summons are not in it).
  std::vector<const EnemyData*> PreviewWave() const;
  // One enemy at a relative position of the spawn box (a boss's summons).
  void SpawnFromBoss(const EnemyData& data, engine::Vec2 spawnVector);
  // The fighter an enemy should attack now, or null when no ship is alive.
  Targetable* FindTarget() const;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  float SizeX() const { return _sizeX; }
  float SizeY() const { return _sizeY; }

 private:
  // Takes an enemy from the pool, appends it to Enemies, then sets it up (set-up looks at the
  // list, so the order matters).
  Enemy* Spawn(const EnemyData& data, engine::Vec3 spawnPos);
  engine::Vec3 BoxPoint(engine::Vec2 relative) const;
  static const WaveLayout* PickRandom(const std::vector<WaveLayout>* list, engine::Rng& rng);
  const WaveLayout* ChooseLayout(engine::Rng& rng) const;
  void ProcessLayout(const WaveLayout& layout);
  static const EnemyData* PickEnemyForElement(const WaveElement& element, engine::Rng& rng);

  engine::Rng _rng;  // seeded with the player's stage at creation
  float _sizeX = 0, _sizeY = 0;
};
