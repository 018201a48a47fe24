/*
 * Cycles the battle speed and reports how many frames to step for each shown one. Awake loads the
 * stored speed and publishes the button, through which the static StepsPerShownFrame reads the
 * speed that Press changes.
 */
#include "UI/SpeedButton.h"

#include "Managers/GameManager.h"
#include "Util/PauseStatus.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UIText.h"

int SpeedButton::Stored() {
  const int v = engine::SettingsStore::Get().GetInt(k_key, 1);
  return v == 2 || v == 4 ? v : 1;
}

int SpeedButton::StepsPerShownFrame() {
  const SpeedButton* button = s_Instance;
  const GameManager* gm = GameManager::s_Instance;
  if (!button || !gm || gm->State != GameState::Combat || PauseStatus::IsPaused()) return 1;
  return button->_speed;
}

void SpeedButton::Press() {
  _speed = Next(_speed);
  engine::SettingsStore::Get().SetInt(k_key, _speed);
  Refresh();
}

void SpeedButton::Refresh() {
  if (Label) Label->SetText(LabelFor(_speed));
}

void SpeedButton::Awake() {
  s_Instance = this;
  _speed = Stored();
  Refresh();
}

void SpeedButton::OnDestroy() {
  // If another button has since published itself, its pointer stays.
  if (s_Instance == this) s_Instance = nullptr;
}
