#include "Managers/ResourcesManager.h"

#include "engine/core/World.h"

void ResourcesManager::InitializeRewardPool() {}
void ResourcesManager::ShowCoinResources(int, engine::Object*, engine::Vec3, float,
                                         const std::string&, float, Callback) {}
void ResourcesManager::ShowGemResources(int, engine::Object*, engine::Vec3, float,
                                        const std::string&, float, Callback) {}
void ResourcesManager::ShowResources(engine::SpriteRef, int, engine::Object*, engine::Vec3, float,
                                     const std::string&, float, Callback) {}
void ResourcesManager::AnimateReward(engine::UIImage*, engine::Object*, float, Callback) {}
void ResourcesManager::AnimateReward(engine::UIImage*, engine::Vec3, float, Callback) {}
void ResourcesManager::ShowAnimatedResource(const std::vector<engine::SpriteRef>&, engine::Object*,
                                            engine::Vec3, Callback) {}
void ResourcesManager::AnimateCoinReward(engine::UIImage*, engine::Object*, float, Callback) {}
int ResourcesManager::ActiveIcons() const { return 0; }
void ResourcesManager::Awake() {
  if (s_Instance && s_Instance != this) {
    GetObject()->GetWorld().Destroy(GetObject());
    return;
  }
  s_Instance = this;
  _registered = true;
}
void ResourcesManager::Start() {}
void ResourcesManager::Update() {}
void ResourcesManager::OnEnable() {}
void ResourcesManager::OnDisable() {}
void ResourcesManager::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
}
engine::UIImage* ResourcesManager::TakeFreeIcon() { return nullptr; }
void ResourcesManager::BindCamera() {}
void ResourcesManager::PlayDropSound() {}

engine::Object* ResourcesManagerTemplate(engine::World& world, engine::Object* parent) {
  engine::Object* o = world.Create("ResourcesManager", parent);
  o->AddComponent<ResourcesManager>();
  return o;
}
