/*
 * Builds interface objects by stacking small steps: AddElement creates and places the child,
 * AddImage and AddText put a graphic on it, and AddButton and AddProgressBar add behaviour on top
 * of AddImage. Objects are owned by the world, and the returned pointers are for adjusting them.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace engine {

Canvas* UiBuilder::AddCanvas(World& world, std::string name, int sortOrder) {
  Object* o = world.Create(std::move(name));
  auto* canvas = o->AddComponent<Canvas>();
  canvas->SetSortOrder(sortOrder);
  return canvas;
}

RectTransform* UiBuilder::AddElement(Object* parent, std::string name, Anchor anchor, Vec2 position,
                                     Vec2 size) {
  // The child joins its parent's world, so parent must not be null.
  Object* o = parent->GetWorld().Create(std::move(name), parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->Place(anchor, position, size);
  return rt;
}

UIImage* UiBuilder::AddImage(Object* parent, std::string name, Anchor anchor, Vec2 position,
                             Vec2 size, SpriteRef sprite, Color color) {
  Object* o = AddElement(parent, std::move(name), anchor, position, size)->GetObject();
  auto* image = o->AddComponent<UIImage>(std::move(sprite));
  image->color = color;
  return image;
}

UIText* UiBuilder::AddText(Object* parent, std::string name, Anchor anchor, Vec2 position,
                           Vec2 size, std::string text, float fontSize) {
  Object* o = AddElement(parent, std::move(name), anchor, position, size)->GetObject();
  return o->AddComponent<UIText>(std::move(text), fontSize);
}

Button* UiBuilder::AddButton(Object* parent, std::string name, Anchor anchor, Vec2 position,
                             Vec2 size, SpriteRef sprite, std::function<void()> onClick) {
  UIImage* image = AddImage(parent, std::move(name), anchor, position, size, std::move(sprite));
  auto* button = image->GetObject()->AddComponent<Button>();
  // The button and its image share one object, and the image has to exist first to become the
  // target.
  button->SetTargetGraphic(image);
  // An empty function is not registered, so a button can be built first and given listeners later.
  if (onClick) button->AddListener(std::move(onClick));
  return button;
}

Slider* UiBuilder::AddProgressBar(Object* parent, std::string name, Anchor anchor, Vec2 position,
                                  Vec2 size, SpriteRef background, Color backgroundColor,
                                  SpriteRef fill, Color fillColor) {
  UIImage* back = AddImage(parent, std::move(name), anchor, position, size, std::move(background),
                           backgroundColor);
  // Stretch with a zero sizeDelta leaves the fill no size of its own, so the anchors the slider
  // moves decide its extent: at 0.25 it covers a quarter of the background.
  UIImage* bar = AddImage(back->GetObject(), "Fill", Anchor::Stretch, {0, 0}, {0, 0},
                          std::move(fill), fillColor);
  // The slider sits on the background object, so GetObject() on the result reaches the whole bar,
  // with the fill as its child.
  auto* slider = back->GetObject()->AddComponent<Slider>();
  slider->SetFillRect(bar->GetRectTransform());
  return slider;
}

}  // namespace engine
