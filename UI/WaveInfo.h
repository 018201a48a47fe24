#pragma once
// Two small panels of the battle scene that say what a wave holds and what the fleet did in it.
//
// WavePreview, in every build phase: the next wave's enemies by kind, each with its count, a boss
// marked with a "BOSS" tag (a word, not a colour). It stands left of the shop button, clear of
// the board, the strip and the buttons, and follows that button on every screen shape. It shows
// once the strip has come to rest with the button, never while they slide in, and is hidden
// during a fight, after the stage's end and while a new player's guided first battle runs.
// Its numbers come from EnemyManager::PreviewWave, the very draw the wave will make.
//
// WaveReportPanel, after every cleared wave but the last (not in a new player's guided battle): the
// fleet's units and ships with the damage each dealt and took in it (WaveReport), the most dealing
// first, at most k_rows rows and a line for the rest. It stands in the lower part of the screen,
// which the fleet at sea leaves free, and goes by itself as the build phase's strip comes back (or
// after k_maxSeconds), or at once when tapped. Numbers read ten times the internal values, as every
// damage number does.
#include <string>
#include <vector>

#include "Game/GameTypes.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class Object;
class RectTransform;
class UIImage;
class UIText;
}  // namespace engine

class EnemyData;

class WavePreview : public engine::Component {
 public:
  static constexpr int k_rows = 4;
  static constexpr float k_gap = 16;     // canvas units between the panel and the shop button
  static constexpr float k_margin = 12;  // to the screen's edge
  static constexpr float k_width = 190;  // at most

  struct Kind {
    EnemyType Type = EnemyType::CreatureBase;
    int Count = 0;
    bool Boss = false;
  };

  // Scene references.
  engine::RectTransform* Panel = nullptr;       // pivot at its right middle
  engine::RectTransform* ShopButton = nullptr;  // what it stands beside
  engine::UIImage* Icons[k_rows] = {};
  engine::UIText* Counts[k_rows] = {};
  engine::Object* BossTags[k_rows] = {};
  engine::Object* Rows[k_rows] = {};

  // What the panel shows now (empty while hidden).
  const std::vector<Kind>& Kinds() const { return _kinds; }
  bool Shown() const;
  // The kinds of a wave, in first-placed order, counted.
  static std::vector<Kind> Count(const std::vector<const EnemyData*>& wave);
  // The sprite that pictures an enemy kind ("Enemies" atlas).
  static std::string IconName(const EnemyData& data);

  void Update() override;
  void LateUpdate() override;

 private:
  void Refresh();
  std::vector<Kind> _kinds;
  int _wave = -2;
  int _phase = -1;
};

class WaveReportPanel : public engine::Component {
 public:
  static constexpr int k_rows = 6;
  static constexpr float k_head = 130, k_rowHeight = 58, k_foot = 56;  // canvas units
  static constexpr float k_maxSeconds = 8;                             // unscaled
  static constexpr float k_intoBuild =
      0.3f;  // seconds of the build phase it stays (the strip's return)

  struct Row {
    PieceType Type = PieceType::Swordman;
    int Level = 0;
    bool Ship = false;
    float Dealt = 0, Taken = 0;
  };

  // Scene references.
  engine::Object* Panel = nullptr;
  engine::Button* Button = nullptr;  // the whole panel: a tap dismisses it
  engine::UIText* Title = nullptr;
  engine::UIImage* Icons[k_rows] = {};
  engine::UIText* Names[k_rows] = {};
  engine::UIText* DealtTexts[k_rows] = {};
  engine::UIText* TakenTexts[k_rows] = {};
  engine::Object* RowObjects[k_rows] = {};
  engine::UIText* More = nullptr;

  bool Shown() const;
  int Wave() const { return _wave; }
  // Every unit of the reported wave, most dealing first (the shown rows are the first k_rows).
  const std::vector<Row>& Rows() const { return _rows; }
  void Show();
  void Dismiss();

  void Update() override;

 private:
  std::vector<Row> _rows;
  int _wave = -1;
  bool _fighting = false;
  float _age = 0, _inBuild = 0;
};
