#include "Managers/FXManager.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

using engine::Vec3;

void FXManager::Awake() {
  if (s_Instance && s_Instance != this) {
    GetObject()->GetWorld().Destroy(GetObject());
    return;
  }
  s_Instance = this;
  _registered = true;
}

void FXManager::OnEnable() {}
void FXManager::OnDisable() {}

void FXManager::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
}

void FXManager::SetupPool() {}
void FXManager::AssignCamera() {}

engine::Object* FXManager::Container(const std::string& templateName) {
  auto it = _fxContainers.find(templateName);
  if (it != _fxContainers.end()) return it->second;
  engine::Object* c = GetObject()->GetWorld().Create(templateName, GetObject());
  _fxContainers[templateName] = c;
  return c;
}

void FXManager::DamageFX(Vec3, float, engine::Color, float, int) {}
void FXManager::DeathFX(Vec3, EnemyType) {}
void FXManager::SparkleFX(Vec3) {}
void FXManager::GoldFX(Vec3) {}
void FXManager::CoinFX(Vec3) {}
void FXManager::SlashFX(Vec3) {}
void FXManager::PierceFX(Vec3) {}
void FXManager::ExplosionFX(Vec3, float) {}
void FXManager::LightningFX(Vec3, float) {}
void FXManager::MouseFeedbackFX(Vec3) {}
void FXManager::DustFX(Vec3) {}
void FXManager::BuffDamageFX(Vec3) {}
void FXManager::HealFX(Vec3) {}
void FXManager::TauntFX(Vec3) {}
void FXManager::FireFeedbackFX(Vec3) {}
void FXManager::LaserFeedbackFX(Vec3) {}
void FXManager::SpawnFX(Vec3) {}
void FXManager::FireSpawnFX(Vec3) {}
void FXManager::RadarEffectFX(engine::SpriteRef, Vec3, Vec3) {}
void FXManager::ImageLabelEffectFX(engine::SpriteRef, Vec3) {}
void FXManager::DoFX(engine::ParticleSystem*, Vec3) {}
void FXManager::DoFX(engine::TextRenderer*, Vec3, float) {}
void FXManager::DoFX(engine::Object*, Vec3) {}
int FXManager::ActiveCount() const { return 0; }

engine::Object* FXManagerTemplate(engine::World& world, engine::Object* parent) {
  engine::Object* o = world.Create("FXManager", parent);
  o->AddComponent<FXManager>();
  return o;
}
