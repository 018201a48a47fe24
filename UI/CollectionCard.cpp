#include "UI/CollectionCard.h"

#include <fmt/format.h>

#include "Game/PieceData.h"
#include "UI/ReduceMotion.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

void CollectionCard::ToggleLock(bool state) {
  _locked = state;
  if (Button) Button->interactable = !state;
  if (Locked) Locked->SetActive(state);
  if (LockedText && Data)
    LockedText->SetText(
        fmt::format("Unlocked at stage {0}", static_cast<long long>(Data->StageUnlock) + 1));
}

void CollectionCard::TapLocked() {
  if (!_locked) return;
  Object* o = GetObject();
  // Finish a refusal still running first, so the card and its hint come back to rest.
  _shake.Kill(true);
  _flash.Kill(true);
  if (!_restKnown) {
    _rest = o->localPosition;
    if (LockedText) _hintColor = LockedText->color;
    _restKnown = true;
  }
  const Vec3 rest = _rest;
  // A sideways "no": out, back past the place, and in, smaller each time. Reduce motion keeps
  // the card still; the hint's flash says enough.
  if (!ReduceMotion::On())
    _shake = Tweens::PunchPosition(o, Vec3{k_shakeStrength, 0, 0}, k_shakeTime, 12, 1)
                 .SetUpdate(true)
                 .OnComplete([o, rest] { o->localPosition = rest; });
  if (LockedText) {
    UIText* hint = LockedText;
    const Color back = _hintColor;
    _flash = UiTweens::ColorTo(hint, k_hintFlash, k_hintFlashTime)
                 .SetLoops(2, LoopType::Yoyo)
                 .SetUpdate(true)
                 .OnComplete([hint, back] { hint->color = back; });
  }
}

void CollectionCard::OnDestroy() {
  _shake.Kill();
  _flash.Kill();
}
