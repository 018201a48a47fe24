#pragma once
// The registry of crew and weapon units of the battle scene. A unit joins Troops when its
// appearance has finished and stays there, dead or alive, until the next build phase cleans it.
// The pool lives on a child object and is set up with 30 units at creation.
#include <vector>

#include "engine/core/Component.h"

class PieceData;
class Troop;
class TroopPool;

class TroopManager : public engine::Component {
 public:
  static inline TroopManager* s_Instance = nullptr;

  TroopPool* Pool = nullptr;
  std::vector<Troop*> Troops;
  std::vector<Troop*> TroopsToRemove;  // nothing adds to it; emptied after every frame

  // A unit from the pool, set up for the record; it adds itself to Troops when it has appeared.
  Troop* Spawn(const PieceData& data);
  // Every unit of Troops: deactivated, cleaned, back under the pool; then Troops is emptied.
  void Clean();

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;
};
