#pragma once
// Shortcuts for building interface trees in code (our scenes have no editor). Each call creates
// one child Object with a RectTransform placed by an anchor preset (see RectTransform::Place:
// for stretched axes `size` is the sizeDelta) and returns its main component; reach the Object
// with GetObject(). Everything stays adjustable afterwards.
//
//   Canvas* hud = UiBuilder::AddCanvas(world, "HUD", 10);
//   Button* battle = UiBuilder::AddButton(hud->GetObject(), "BattleButton", Anchor::Bottom,
//                                         {0, 120}, {420, 150}, Atlas::GetSprite("Shop", "btn"),
//                                         [] { Inventory::s_Instance->Battle(); });
//   UiBuilder::AddText(battle->GetObject(), "Label", Anchor::Stretch, {0, 0}, {0, 0}, "BATTLE",
//                      64);
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Button;
class Canvas;
class Object;
class Slider;
class UIImage;
class UIText;
class World;

class UiBuilder {
 public:
  // A root Object with a Canvas (1080 x 1920 reference, match 0.5) at `sortOrder`.
  static Canvas* AddCanvas(World& world, std::string name, int sortOrder = 0);
  // A plain laid-out element (a container).
  static RectTransform* AddElement(Object* parent, std::string name, Anchor anchor, Vec2 position,
                                   Vec2 size);
  // An image; a null sprite draws a plain rectangle of `color`.
  static UIImage* AddImage(Object* parent, std::string name, Anchor anchor, Vec2 position,
                           Vec2 size, SpriteRef sprite = nullptr, Color color = Color::White());
  static UIText* AddText(Object* parent, std::string name, Anchor anchor, Vec2 position, Vec2 size,
                         std::string text, float fontSize = 36);
  // An image with a Button on it (the image is the tint target) and one click listener.
  static Button* AddButton(Object* parent, std::string name, Anchor anchor, Vec2 position,
                           Vec2 size, SpriteRef sprite = nullptr,
                           std::function<void()> onClick = nullptr);
  // A non-interactable slider: a background image and a fill image ("Fill", left to right by
  // default) that follows the value 0..1.
  static Slider* AddProgressBar(Object* parent, std::string name, Anchor anchor, Vec2 position,
                                Vec2 size, SpriteRef background, Color backgroundColor,
                                SpriteRef fill, Color fillColor);
};

}  // namespace engine
