/*
 * Play builds the strike as one tween sequence on its own object, and Hide cuts it short through
 * the same handle.
 */
#include "Game/EnemyTentacle.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"

using engine::Ease;
using engine::Tweens;

void EnemyTentacle::Play(std::string_view animation) {
  if (animation != k_attackAnimation) return;
  engine::Object* self = GetObject();
  // A strike still running would keep writing the scale and rotation reset below.
  _animation.Kill();
  self->SetActive(true);
  self->localScale = {1, 0, 1};
  self->localRotation = 0;
  _animation = Tweens::Sequence();
  // Joined tweens add no time: 0.25 + 0.15 + 0.1 ends the slam at 0.5 s, and the sinking ends at
  // 1.15 s, within k_length.
  _animation.Append(Tweens::ScaleY(self, 1.15f, 0.25f).SetEase(Ease::OutBack))
      .Append(Tweens::LocalRotate(self, -22, 0.15f).SetEase(Ease::OutSine))
      .Append(Tweens::LocalRotate(self, 14, 0.1f).SetEase(Ease::InQuad))
      .Join(Tweens::ScaleY(self, 0.9f, 0.1f).SetEase(Ease::InQuad))
      .AppendInterval(0.3f)
      .Append(Tweens::ScaleY(self, 0, 0.35f).SetEase(Ease::InBack))
      .Join(Tweens::LocalRotate(self, 0, 0.35f))
      .SetLink(self);
}

void EnemyTentacle::Hide() {
  _animation.Kill();
  GetObject()->SetActive(false);
}
