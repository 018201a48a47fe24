#pragma once
// The reward chest: a full-screen screen of the persistent set. A chest pops up, shakes, bursts
// open with a glow and reveals one or two rewards (the first in the left slot, every later one
// in the right slot in turn), then a button closes the screen. Opened by the menu for the pieces
// newly unlocked at the current stage (ShowRewards), by the upgrade tree for the pieces a slot
// unlocks (Open with a list) and for the ship ability (Open with no list).
//
// Kinds without a catalogue record (Sail) are never shown, and a list left empty by that opens
// nothing: the chest never glows with nothing in it. The opening runs on scaled time; the close
// button appears only when it has run (about 3.6 s for one reward).
//
// It registers itself as s_Instance when none is registered and otherwise stays silent;
// s_Instance is cleared when its object is destroyed. Its canvas is bound to the main camera
// (plane distance 1) at creation and on every change of the active scene.
#include <optional>
#include <vector>

#include "Game/GameTypes.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class Object;
class RectTransform;
class UIImage;
class UIText;
}  // namespace engine

class RewardManager : public engine::Component {
 public:
  static inline RewardManager* s_Instance = nullptr;

  static constexpr float k_fadeIn = 0.3f;  // seconds
  static constexpr float k_glowScale = 80;
  static constexpr float k_slotOffset = 235;  // canvas units either side of the middle

  // Scene references.
  engine::Canvas* canvas = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::Object* Screen = nullptr;  // shown while open
  engine::UIImage* Glow = nullptr;
  engine::Button* Button = nullptr;
  engine::RectTransform* chest = nullptr;
  engine::Object* chestClosed = nullptr;
  engine::Object* chestOpen = nullptr;
  engine::RectTransform* reward0RectTransform = nullptr;
  engine::UIImage* reward0Image = nullptr;
  engine::UIText* reward0Title = nullptr;
  engine::UIText* reward0Description = nullptr;
  engine::RectTransform* reward1RectTransform = nullptr;
  engine::UIImage* reward1Image = nullptr;
  engine::UIText* reward1Title = nullptr;
  engine::UIText* reward1Description = nullptr;

  engine::Sequence openSequence;

  // The menu's new pieces (board art of each kind).
  void ShowRewards(const std::vector<PieceType>& rewards);
  // The tree's new pieces (their icons), or with no list the ship ability.
  void Open(const std::optional<std::vector<PieceType>>& rewards);
  void Close();

  bool IsOpen() const;
  // The kinds filled into the slots so far, in order (the automation dump).
  const std::vector<PieceType>& Shown() const { return _shown; }
  bool AbilityShown() const { return _ability; }

  void BindCamera();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  enum class Art { BoardPiece, Icon };
  void Begin();
  void Run(const std::vector<PieceType>& kinds, Art art, bool ability);
  void Fill(int slot, PieceType kind, Art art);

  bool _registered = false;
  int _sceneListener = 0;
  std::vector<PieceType> _shown;
  bool _ability = false;
  engine::Tween _fade;
};

// The reward chest for the persistent set.
engine::Object* RewardManagerTemplate(engine::World& world, engine::Object* parent);
