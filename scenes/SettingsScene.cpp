/*
 * Builds the settings canvas with its gear button, veil and card, and reports the settings to the
 * automation dump. The SettingsPanel component sits on the canvas root and is the hub: the builder
 * fills its sprite, image and button fields, and each button's callback calls one of its methods.
 * Only the child holding the veil and card is hidden at the end, so the gear stays usable. The
 * dump looks the panels up again each time and keeps no link to the builder.
 */
#include "scenes/SettingsScene.h"

#include "Managers/Atlas.h"
#include "Managers/SoundManager.h"
#include "UI/ReduceMotion.h"
#include "UI/SettingsPanel.h"
#include "engine/automation/StateDump.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

namespace scenes {

namespace {

constexpr int k_settingsCanvasOrder = 80;  // over the shop (20) and the popup (50)
constexpr Color k_veil{0.03f, 0.07f, 0.14f, 0.75f};
constexpr Color k_gold = Color::Hex(0xffd35a);
constexpr Color k_cream = Color::Hex(0xfff6e2);

UIText* Label(Object* parent, const char* name, Anchor anchor, Vec2 at, Vec2 size, const char* text,
              float fontSize) {
  UIText* t = UiBuilder::AddText(parent, name, anchor, at, size, text, fontSize);
  // The outline grows with the text: size 60 gets 6, the title's 90 gets 9.
  t->outlineWidth = fontSize / 10;
  return t;
}

// A sliced button from the "UI" atlas, placed from the bottom of its parent. Its label stretches
// over the whole button and is shifted up by 8.
Button* ChunkyButton(Object* parent, const char* name, Vec2 at, Vec2 size, const char* sprite,
                     const char* text, std::function<void()> onClick) {
  Button* b = UiBuilder::AddButton(parent, name, Anchor::Bottom, at, size,
                                   Atlas::GetSprite("UI", sprite), std::move(onClick));
  if (auto* image = b->GetObject()->GetComponent<UIImage>()) image->type = UIImage::Type::Sliced;
  Label(b->GetObject(), "Label", Anchor::Stretch, {0, 8}, {0, 0}, text, 60);
  return b;
}

}  // namespace

SettingsSceneParts BuildSettingsPanel(World& world, Object* parent, bool inBattle) {
  SettingsSceneParts parts;
  Object* root = world.Create("SettingsCanvas", parent);
  parts.canvas = root->AddComponent<Canvas>();
  parts.canvas->SetSortOrder(k_settingsCanvasOrder);
  parts.canvas->planeDistance = 1;
  // The canvas is bound only to a main camera that exists at this moment, so the scene's camera
  // has to be created before this call.
  if (Camera* cam = Camera::Main()) parts.canvas->SetWorldCamera(cam);
  SettingsPanel* panel = root->AddComponent<SettingsPanel>();
  panel->InBattle = inBattle;
  parts.panel = panel;

  // The gear: in the battle's bottom-right corner beside the Battle button (clear of the board,
  // the top panel and the sell corner), or in the menu's top-right corner.
  const Anchor gearCorner = inBattle ? Anchor::BottomRight : Anchor::TopRight;
  const Vec2 gearAt = inBattle ? Vec2{-62, 80} : Vec2{-105, -105};
  // The callback holds a plain pointer to the panel, which lives on the same root as the button.
  // It reads InBattle at the click, not when the button is built.
  parts.openButton = UiBuilder::AddButton(root, "SettingsButton", gearCorner, gearAt, {112, 112},
                                          Atlas::GetSprite("UI", "icon_settings"), [panel] {
                                            if (panel->InBattle)
                                              panel->OpenGame();
                                            else
                                              panel->OpenMenu();
                                          });

  // The panel: a veil that catches every tap, and the card.
  Object* shown =
      UiBuilder::AddElement(root, "SettingsPanel", Anchor::Stretch, {0, 0}, {0, 0})->GetObject();
  UiBuilder::AddImage(shown, "Veil", Anchor::Stretch, {0, 0}, {0, 0}, nullptr, k_veil);
  UIImage* card = UiBuilder::AddImage(shown, "Card", Anchor::Center, {0, 0}, {820, 1200},
                                      Atlas::GetSprite("UI", "panel"));
  card->type = UIImage::Type::Sliced;
  Object* c = card->GetObject();
  Label(c, "Title", Anchor::Top, {0, -80}, {700, 120}, "Settings", 90)->color = k_gold;

  // Pairs in the order on, off: an even index is the "on" picture and the next one its "off"
  // picture. The loop below runs to the size of panel->Sprites, so that array must not outgrow
  // this list.
  static constexpr const char* k_sprites[6] = {"settings_sound_on",     "settings_sound_off",
                                               "settings_music_on",     "settings_music_off",
                                               "settings_vibration_on", "settings_vibration_off"};
  for (size_t i = 0; i < panel->Sprites.size(); ++i)
    panel->Sprites[i] = Atlas::GetSprite("UI", k_sprites[i]);

  struct Row {
    const char* button;
    const char* label;
    // Address of the panel's own field, through which the loop hands over the image of the button
    // it has just made.
    UIImage** image;
    void (SettingsPanel::*toggle)();
    // Index of the "on" picture in panel->Sprites; a negative value takes the first of
    // MotionSprites instead.
    int sprite;
  };
  // Filled before the rows are built, because the motion row reads its first picture from here.
  panel->MotionSprites = {Atlas::GetSprite("UI", "settings_motion_on"),
                          Atlas::GetSprite("UI", "settings_motion_off")};
  const Row rows[] = {
      {"MusicToggle", "Music", &panel->ImgMusic, &SettingsPanel::OnMusic, 2},
      {"SoundToggle", "Sound", &panel->ImgSound, &SettingsPanel::OnSound, 0},
      {"VibrationToggle", "Vibration", &panel->ImgVibration, &SettingsPanel::OnVibration, 4},
      // Off: no shakes, no bobbing, no confetti.
      {"MotionToggle", "Motion", &panel->ImgMotion, &SettingsPanel::OnMotion, -1}};
  // Rows go down from 300 in steps of 190: 300, 110, -80, -270. With buttons 170 high, that leaves
  // 20 between them.
  float y = 300;
  for (const Row& row : rows) {
    // Copied out of the row so that the callback owns its value; the rows are gone once this
    // function returns.
    auto toggle = row.toggle;
    Button* b = UiBuilder::AddButton(
        c, row.button, Anchor::Center, {-200, y}, {170, 170},
        row.sprite < 0 ? panel->MotionSprites[0] : panel->Sprites[size_t(row.sprite)],
        [panel, toggle] { (panel->*toggle)(); });
    *row.image = b->GetObject()->GetComponent<UIImage>();
    UIText* name = Label(c, "Label", Anchor::Center, {110, y}, {420, 120}, row.label, 70);
    name->hAlign = HAlign::Left;
    name->color = k_cream;
    y -= 190;
  }

  // Only the chosen branch sets its button fields on the panel. The battle's two buttons are 360
  // apart and 330 wide, which leaves a gap of 30.
  if (inBattle) {
    panel->ReturnButton = ChunkyButton(c, "SettingsReturn", {-180, 80}, {330, 150}, "button_green",
                                       "Return", [panel] { panel->Close(); });
    panel->ExitButton = ChunkyButton(c, "SettingsExit", {180, 80}, {330, 150}, "button_red",
                                     "Abandon", [panel] { panel->ExitGame(); });
  } else {
    panel->CloseButton = ChunkyButton(c, "SettingsClose", {0, 80}, {420, 150}, "button_green",
                                      "Close", [panel] { panel->Close(); });
  }
  panel->Panel = shown;
  // Hidden last, once everything is wired. The panel component is on the root, not on this object,
  // so the gear can still reach it.
  shown->SetActive(false);
  return parts;
}

void InstallSettingsDump() {
  // The panels found are kept in a list that keeps its room from one dump to the next.
  StateDump::AddProvider([found = std::vector<SettingsPanel*>()](DumpWriter& root) mutable {
    found.clear();
    // Without a current world the list stays empty and "open" is reported as false.
    if (World* w = World::Current()) w->FindComponents(found, true);
    const SoundManager* sound = SoundManager::s_Instance;
    bool open = false;
    for (SettingsPanel* p : found) open = open || p->IsOpen();
    root.Key("settings");
    root.BeginObject();
    // The sound manager stores mutes, so its switches are inverted here. Without a manager the
    // saved values are used, where 1 means on and is also the default.
    root.Field("open", open)
        .Field("music", sound ? !sound->MusicMuted
                              : SettingsStore::Get().GetInt(SoundManager::k_MusicKey, 1) == 1)
        .Field("sound", sound ? !sound->SfxMuted
                              : SettingsStore::Get().GetInt(SoundManager::k_SoundKey, 1) == 1)
        .Field("vibration", SettingsStore::Get().GetInt(SettingsPanel::k_VibrationKey, 1) == 1)
        .Field("reduceMotion", ReduceMotion::On());
    root.End();
  });
}

}  // namespace scenes
