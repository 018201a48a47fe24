/*
 * Shows one stage of the menu path as a numbered disc or a boss portrait. Setup stores the number
 * and state, has UpdateVisual choose sprite, size and text, then places the arrow or hides it.
 * Update swings the arrow around the rest position that Setup recorded, so nothing bobs until
 * Setup has run with the Current state.
 */
#include "UI/LevelPoint.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "Managers/Atlas.h"
#include "UI/ReduceMotion.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

using namespace engine;

void LevelPoint::Awake() {
  if (Arrow) Arrow->GetObject()->SetActive(false);
}

// Stages 5, 10 and 15 give 0, 1 and 2; stage 20 gives (19 / 5) % 3 = 0 again.
int LevelPoint::BossArtIndex(int levelNumber) { return ((levelNumber - 1) / 5) % 3; }

void LevelPoint::Setup(int number, LevelUIState newState) {
  State = newState;
  LevelNumber = number;
  IsBoss = IsBossLevel(number);
  UpdateVisual();
  // A repeated Setup may catch the arrow in mid-bob, so it first goes back to its old rest
  // position.
  if (_bouncing && Arrow) Arrow->GetRectTransform()->SetAnchoredPosition(_arrowRest);
  _bouncing = false;
  if (!Arrow) return;
  if (State == LevelUIState::Current) {
    Arrow->sprite = Atlas::GetSprite("Menu", std::string("arrow_") + (IsBoss ? "boss" : "stage"));
    Arrow->GetObject()->SetActive(true);
    RectTransform* rt = Arrow->GetRectTransform();
    // The arrow stands above the node, clear of a boss portrait.
    const float top = (IsBoss ? k_bossSize.y : k_nodeSize.y) * 0.5f + 60;
    // For a boss top is 132.5 + 60 = 192.5, for a numbered stage 40 + 60 = 100.
    rt->SetAnchoredPosition({0, top});
    _arrowRest = rt->AnchoredPosition();
    _restKnown = true;
    _bouncing = true;
  } else {
    Arrow->GetObject()->SetActive(false);
  }
}

void LevelPoint::UpdateVisual() {
  if (IsBoss) {
    if (NumberText) NumberText->SetText("");
    if (Image) {
      Image->sprite =
          Atlas::GetSprite("Menu", fmt::format("level_boss_{0:02}", BossArtIndex(LevelNumber)));
      Image->GetRectTransform()->SetSizeDelta(k_bossSize);
    }
    return;
  }
  if (NumberText) NumberText->SetText(std::to_string(LevelNumber));
  if (Image) {
    const char* name = State == LevelUIState::Completed ? "level_completed"
                       : State == LevelUIState::Current ? "level_current"
                                                        : "level_locked";
    Image->sprite = Atlas::GetSprite("Menu", name);
    Image->GetRectTransform()->SetSizeDelta(k_nodeSize);
  }
}

void LevelPoint::Update() {
  if (!_bouncing || !Arrow) return;
  const float t = ReduceMotion::On() ? 0.0f : static_cast<float>(Time::unscaledTime);
  // The offset is added to the rest position, not to the current one, so it cannot build up over
  // frames. With reduced motion t is 0, and sin(0) holds the arrow at rest.
  Arrow->GetRectTransform()->SetAnchoredPosition(
      {_arrowRest.x, _arrowRest.y + std::sin(k_arrowMoveSpeed * t) * k_arrowMoveDistance});
}
