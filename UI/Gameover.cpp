#include "UI/Gameover.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "Game/Piece.h"
#include "Game/PieceGrid.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "Managers/SoundManager.h"
#include "UI/GameoverConfetti.h"
#include "UI/ReduceMotion.h"
#include "Util/PauseStatus.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiTweens.h"

using engine::Tweens;
using engine::UiTweens;

namespace {

constexpr float k_resultVolume = 0.5f;

// Fades a graphic to `alpha`; the tween dies with the graphic.
engine::Tween FadeTo(engine::Graphic* g, float alpha, float duration) {
  return g ? UiTweens::Fade(g, alpha, duration) : engine::Tween();
}

void SetShown(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

template <class C>
void SetShown(C* component, bool shown) {
  if (component) component->GetObject()->SetActive(shown);
}

}  // namespace

void Gameover::Open(bool win) {
  if (_opened) return;  // one ending per stage, even when both happen in one frame
  _opened = true;
  _win = win;

  engine::Object* screen = Screen ? Screen : GetObject();
  screen->SetActive(true);
  if (SoundManager::s_Instance) SoundManager::s_Instance->StopMusic();
  PauseStatus::Pause();
  FadeTo(_background, k_backgroundAlpha, k_fadeTime);
  SetShown(_rewardQty, false);
  SetShown(_continueButton, false);

  StoreOutcome();
  ShowResultLine();

  engine::Button* button = _continueButton;
  engine::Graphic* tap = _tapText;
  FadeTo(_tapText, 1, k_fadeTime).SetEase(engine::Ease::OutSine).OnComplete([button, tap] {
    SetShown(button, true);
    if (tap)
      Tweens::Scale(tap->GetObject(), k_tapPulseScale, k_fadeTime)
          .SetLoops(-1, engine::LoopType::Yoyo);
  });
  if (SoundManager::s_Instance)
    SoundManager::s_Instance->Play(win ? clips::Win : clips::Defeat, k_resultVolume, 1);

  _presentation = Tweens::DelayedCall(
                      k_presentationDelay, [this] { Present(); }, true)
                      .SetLink(GetObject());
}

// The outcome in one batch, so that a kill keeps all of it or none: the player is no longer new,
// the best merge never decreases, the reward is paid and a win moves on to the next stage.
void Gameover::StoreOutcome() {
  int maxMerge = Player::MaxMerge();
  if (PieceGrid* grid = PieceGrid::Instance)
    for (const auto& column : grid->Pieces)
      for (const Piece* piece : column)
        if (piece) maxMerge = std::max(maxMerge, piece->Data.Level);

  const GameManager* gm = GameManager::s_Instance;
  const int waves = gm ? gm->CurrentStageData.Waves() : 1;
  const int wave = gm ? gm->Wave : 0;
  const int stage = Player::Stage();
  _rewardAmount = Player::GetStageReward(stage, waves, wave, _win);

  engine::SettingsStore::Batch outcome;
  Player::SetNewUser(false);
  Player::SetMaxMerge(maxMerge);
  Player::AddGems(_rewardAmount);
  if (_win) Player::AdvanceStage();
}

// The line under the picture: the stage won, or how far the fleet came.
void Gameover::ShowResultLine() {
  const GameManager* gm = GameManager::s_Instance;
  if (!gm) return;
  if (auto* line = dynamic_cast<engine::UIText*>(_win ? _winText : _extra2))
    line->SetText(_win ? fmt::format("Stage {} cleared!", Player::Stage())
                       : fmt::format("Your fleet sank on wave {} of {}", gm->Wave + 1,
                                     gm->CurrentStageData.Waves()));
}

void Gameover::Present() {
  if (_win) {
    GameoverConfetti* confetti = _confetti;
    FadeTo(_winImage, 1, k_quickFade).OnComplete([confetti] {
      if (confetti && !ReduceMotion::On()) confetti->Play();
    });
    FadeTo(_winHeader, 1, k_fadeTime);
    FadeTo(_winText, 1, k_fadeTime);
  } else {
    FadeTo(_title, 1, k_quickFade);
    FadeTo(_extra1, 1, k_fadeTime);
    FadeTo(_extra2, 1, k_fadeTime);
  }

  if (_reward && _gemSprite) _reward->sprite = _gemSprite;
  FadeTo(_rewardText, 1, k_quickFade);
  const int amount = _rewardAmount;
  engine::UIImage* reward = _reward;
  engine::UIImage* glow = _glow;
  engine::UIText* qty = _rewardQty;
  engine::UIText* name = _name;
  engine::Object* descriptionBG = _descriptionBG;
  auto showAmount = [qty, name, descriptionBG, amount] {
    if (qty) {
      qty->SetText(std::to_string(amount));
      qty->GetObject()->SetActive(true);
    }
    SetShown(name, false);
    SetShown(descriptionBG, false);
  };
  auto popReward = [reward, glow, showAmount] {
    if (reward)
      Tweens::Scale(reward->GetObject(), 1, k_rewardPopTime).OnComplete(showAmount);
    else
      showAmount();
    // The glow turns slowly behind the reward.
    if (glow)
      Tweens::LocalRotate(glow->GetObject(), -360, k_glowTurnTime)
          .SetRelative()
          .SetLoops(-1, engine::LoopType::Restart)
          .SetEase(engine::Ease::Linear);
  };
  if (glow)
    FadeTo(glow, k_glowAlpha, k_quickFade).OnComplete(popReward);
  else
    popReward();
}

void Gameover::OnButtonContinue() {
  PauseStatus::UnPause();
  SetShown(_continueButton, false);
  // The screen stopped the music; the menu only starts it with a new set of services, so the
  // sea shanty comes back here.
  if (SoundManager::s_Instance) SoundManager::s_Instance->PlayMusic(k_music, k_musicVolume);
  engine::World& world = GetObject()->GetWorld();
  if (world.HasScene("Menu")) world.LoadScene("Menu");
}
