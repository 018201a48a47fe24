#include "Game/Troop.h"

#include <fmt/format.h>

#include <algorithm>

#include "Game/TroopPool.h"
#include "Managers/Atlas.h"
#include "Managers/SoundManager.h"
#include "Managers/TroopManager.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

using engine::Tweens;

namespace {

void ShowPart(engine::SpriteRenderer* r, engine::SpriteMask* mask, const std::string& name,
              bool shown) {
  if (!r) return;
  r->sprite = Atlas::GetSprite("Pieces", name);
  r->color = engine::Color::White();
  r->flipX = false;
  r->SetEnabled(shown);
  r->GetObject()->SetActive(true);
  if (mask) mask->sprite = r->sprite;
}

}  // namespace

void Troop::Setup(const ::PieceData& pieceData) {
  TroopSequence.Kill();
  AttackSequence.Kill();
  engine::Object* self = GetObject();
  self->SetActive(true);
  PieceData = pieceData;
  _cooldown = PieceData.GetShotCooldown();
  _attackDelay = 0.5f * _cooldown;  // the first attack comes after half a period
  _hasAmmo = IsCrew();
  Health = PieceData.GetHealth(-1);
  Attack = PieceData.GetAttack(-1);
  HasNet = false;
  if (NoAmmo) NoAmmo->SetActive(false);
  if (SoundManager::s_Instance) SoundManager::s_Instance->Play("plop1", 0.5f, 1.2f);

  const std::string base = fmt::format("{}_{:02}_", PieceData.AssetName, PieceData.Level);
  if (Body) Body->GetObject()->localPosition = {0, 0, 0};
  ShowPart(Body, BodyMask, base + "00", true);
  ShowPart(WeaponArm, WeaponArmMask, base + "01", IsCrew());
  ShowPart(WeaponArmNoWeapon, WeaponArmNoWeaponMask, base + "02", false);
  if (PieceData.ProjectileData) _projectileInfo = *PieceData.ProjectileData;

  if (_lifebar) _lifebar->SetActive(false);
  if (_lifebarGreen) _lifebarGreen->SetFloat(engine::SpriteRenderer::k_clipUvRight, 0);
  if (_lifebarFeedback) _lifebarFeedback->SetFloat(engine::SpriteRenderer::k_clipUvRight, 0);

  engine::Object* body = Body ? Body->GetObject() : self;
  body->localRotation = 0;
  body->localScale = {0, 0, 0};
  TroopSequence = Tweens::Sequence();
  TroopSequence.Append(Tweens::Scale(body, k_Scale, 0.25f).SetEase(engine::Ease::OutBack))
      .OnComplete([this, body] {
        body->localScale = {k_Scale, k_Scale, k_Scale};
        if (TroopManager* registry = TroopManager::s_Instance) registry->Troops.push_back(this);
        IsActive = true;
        Idle();
      })
      .SetLink(self);
}

void Troop::Idle() {
  if (!IsCrew() || !Body) return;
  TroopSequence.Kill();
  TroopSequence = Tweens::Sequence();
  TroopSequence.Append(Tweens::Scale(Body->GetObject(), 0.85f, 4.0f))
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetLink(GetObject());
}

void Troop::DoAttack(float /*delta*/) {
  // Target choice and shots come with the projectiles; the unit keeps its cadence ready.
}

void Troop::ShowHealth(float fraction) {
  if (_lifebar) _lifebar->SetActive(fraction < 1 && !IsDead());
  if (_lifebarGreen) {
    auto* green = _lifebarGreen;
    Tweens::Float(green->GetFloat(engine::SpriteRenderer::k_clipUvRight), fraction, 0.3f,
                  [green](float v) { green->SetFloat(engine::SpriteRenderer::k_clipUvRight, v); })
        .SetLink(green->GetObject());
  }
  if (_lifebarFeedback) {
    auto* feedback = _lifebarFeedback;
    Tweens::Float(
        feedback->GetFloat(engine::SpriteRenderer::k_clipUvRight), fraction, 0.5f,
        [feedback](float v) { feedback->SetFloat(engine::SpriteRenderer::k_clipUvRight, v); })
        .SetDelay(0.1f)
        .SetLink(feedback->GetObject());
  }
}

bool Troop::TakeDamage(float dmg, DamageType /*dmgType*/) {
  if (Health <= 0) return true;
  if (dmg > 0 && Body) {
    auto* body = Body;
    engine::Sequence flash = Tweens::Sequence();
    flash
        .Append(Tweens::Float(
            0, 0.3f, 0.075f,
            [body](float v) { body->SetFloat(engine::SpriteRenderer::k_hitEffectBlend, v); }))
        .Append(Tweens::Float(
            0.3f, 0, 0.035f,
            [body](float v) { body->SetFloat(engine::SpriteRenderer::k_hitEffectBlend, v); }))
        .SetLink(body->GetObject());
  }
  Health = std::max(Health - dmg, 0.0f);
  if (Health <= 0) Die();
  const float max = MaxHealth();
  ShowHealth(max > 0 ? 1 - Health / max : 1);
  return Health <= 0;
}

void Troop::Clean() {
  IsActive = false;
  TroopSequence.Kill();
  AttackSequence.Kill();
}

void Troop::Die() {
  Clean();
  engine::Object* self = GetObject();
  engine::Object* body = Body ? Body->GetObject() : self;
  body->localRotation = 0;
  if (_lifebar) _lifebar->SetActive(false);
  auto finish = [this] {
    GetObject()->SetActive(false);
    if (TroopManager* registry = TroopManager::s_Instance)
      if (registry->Pool) GetObject()->SetParent(registry->Pool->GetObject(), true);
  };
  TroopSequence = Tweens::Sequence();
  if (IsCrew()) {
    TroopSequence.Append(Tweens::LocalJump(body, {-0.5f, -1.5f, 0}, 1.3f, 1, 1.0f))
        .Join(Tweens::LocalRotate(body, body->localRotation + 90, 1.0f)
                  .SetEase(engine::Ease::Linear));
  } else {
    TroopSequence.Append(Tweens::ShakeRotation(body, 0.2f, 3, 10, 90, true));
  }
  TroopSequence.OnComplete(finish).SetLink(self);
}
