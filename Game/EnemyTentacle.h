#pragma once
// One strike tentacle of the kraken: hidden until the boss's special attack places it under a
// ship, where its animation "TentacleAttackAnimation" (1.2 s) plays from the start: the tentacle
// shoots up out of the water (0.25 s), rears back and slams down on the deck at 0.5 s, when the
// ship takes the hit, then sinks back (from 0.8 s). The boss hides it again after 1.2 s.
//
// The picture "CreatureBoss_Tentacle" has its pivot at the tentacle's foot in the water, so the
// animation scales and turns about the foot.
#include <string_view>

#include "engine/anim/Sequence.h"
#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

class EnemyTentacle : public engine::Component {
 public:
  static constexpr std::string_view k_attackAnimation = "TentacleAttackAnimation";
  static constexpr float k_length = 1.2f;  // seconds of the attack animation

  engine::SpriteRenderer* Renderer = nullptr;

  // Plays the named animation from its start; an unknown name does nothing.
  void Play(std::string_view animation);
  // Stops the animation and hides the tentacle.
  void Hide();
  bool Playing() const { return _animation.IsActive(); }

  bool WantsUpdate() const override { return false; }

 private:
  engine::Sequence _animation;
};
