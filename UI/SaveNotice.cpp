/*
 * Builds a one-line notice and shows it while the settings store reports that it cannot save.
 * SaveNoticeTemplate creates the parent object with its canvas and the child text, and Update
 * polls the store and switches the child.
 */
#include "UI/SaveNotice.h"

#include "Tools/DontDestroyOnLoad.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

void SaveNotice::Update() {
  if (!Label) return;
  bool show = !engine::SettingsStore::Get().CanSave();
  if (Label->ActiveSelf() != show) Label->SetActive(show);
}

engine::Object* SaveNoticeTemplate(engine::World& world, engine::Object* parent) {
  engine::Object* o = world.Create("SaveNotice", parent);
  o->AddComponent<DontDestroyOnLoad>();
  o->AddComponent<engine::Canvas>()->SetSortOrder(1000);  // over every scene and overlay
  auto* notice = o->AddComponent<SaveNotice>();
  engine::Object* label = world.Create("SaveNoticeText", o);
  label->AddComponent<engine::RectTransform>()->Place(engine::Anchor::Top, {0, -6}, {1000, 40});
  auto* text = label->AddComponent<engine::UIText>(SaveNotice::k_Text, 30);
  text->color = engine::Color::Hex(0xffd54a);
  text->outlineWidth = 4;
  text->raycastTarget = false;
  // Only the child is ever hidden. The object that carries the component stays active, so Update
  // can show the label again.
  notice->Label = label;
  label->SetActive(!engine::SettingsStore::Get().CanSave());
  return o;
}
