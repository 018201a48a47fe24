#include "Managers/TutorialManager.h"

#include "engine/core/World.h"

void TutorialManager::Awake() {
  if (s_Instance) return;
  s_Instance = this;
  _registered = true;
}

void TutorialManager::OnEnable() {}
void TutorialManager::OnDisable() {}

void TutorialManager::OnDestroy() {
  if (s_Instance == this) s_Instance = nullptr;
}

void TutorialManager::BindCamera() {}
void TutorialManager::FadeOverlayIn(float, float) {}
void TutorialManager::Close() {}
void TutorialManager::ShowHandSwipe(engine::Vec3, engine::Vec3, float) {}
void TutorialManager::ShowHandTap(engine::Vec3) {}
void TutorialManager::HideHand() {}
void TutorialManager::Circle(engine::Vec3) {}
void TutorialManager::HideCircle() {}
void TutorialManager::Text(std::string_view, float) {}
void TutorialManager::HideText() {}
bool TutorialManager::TextOpen() const { return false; }
void TutorialManager::FocusPiece() {}
void TutorialManager::HidePiece() {}
void TutorialManager::FocusBoard() {}
void TutorialManager::HideBoard() {}
engine::Vec2 TutorialManager::SwitchToRectTransform(engine::RectTransform*,
                                                    engine::RectTransform*) {
  return {0, 0};
}

engine::Object* TutorialManagerTemplate(engine::World& world, engine::Object* parent) {
  engine::Object* o = world.Create("TutorialManager", parent);
  o->AddComponent<TutorialManager>();
  return o;
}
