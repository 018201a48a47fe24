#pragma once
// One stage node of the menu's level path. LevelNumber is the 1-based stage number; every
// positive multiple of 5 is a boss stage, drawn as a large portrait (269 x 265 canvas units,
// "level_boss_00".."_02" cycling with the boss stages) instead of the 119 x 80 numbered disc
// ("level_completed", "level_current", "level_locked"). The current node carries an arrow that
// bobs 8 canvas units up and down at 2 radians a second of time since start.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class UIImage;
class UIText;
}  // namespace engine

enum class LevelUIState { Locked = 0, Current = 1, Completed = 2 };

class LevelPoint : public engine::Component {
 public:
  static constexpr float k_arrowMoveDistance = 8;  // canvas units
  static constexpr float k_arrowMoveSpeed = 2;     // radians per second
  static constexpr engine::Vec2 k_nodeSize{119, 80};
  static constexpr engine::Vec2 k_bossSize{269, 265};

  LevelUIState State = LevelUIState::Locked;
  int LevelNumber = 0;
  bool IsBoss = false;

  // Scene references.
  engine::UIImage* Image = nullptr;
  engine::UIText* NumberText = nullptr;
  engine::UIImage* Arrow = nullptr;  // optional

  void Setup(int number, LevelUIState newState);
  void UpdateVisual();
  // "level_boss_{0:00}" index of a boss stage: ((L - 1) div 5) mod 3.
  static int BossArtIndex(int levelNumber);
  static bool IsBossLevel(int levelNumber) { return levelNumber > 0 && levelNumber % 5 == 0; }
  bool ArrowBouncing() const { return _bouncing; }
  engine::Vec2 ArrowRest() const { return _arrowRest; }

  void Awake() override;
  void Update() override;

 private:
  bool _bouncing = false;
  bool _restKnown = false;
  engine::Vec2 _arrowRest{0, 0};
};
