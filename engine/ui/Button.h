#pragma once
// A Button runs its click listeners when the pointer goes down on it (or on any graphic inside
// it) and comes up over it. While held with the pointer over it, it shows the pressed look: its
// target graphic tinted pressedColor and the button with everything inside it drawn at
// pressedScale (0.95) about its pivot. A button that is not interactable (its own flag, or a
// CanvasGroup above) shows disabledColor and ignores the pointer. The look changes over
// fadeDuration seconds of unscaled time, so it animates during a pause too.
//
// The tint and the press scale are the button's own: they multiply the graphic's color and the
// Object's scale rather than replace them, so game tweens on colour and scale keep working.
//
// Shown buttons are listed in All() (enabled, Object active in the hierarchy) with their object
// name, for the automation script: `click NAME` taps ScreenCenter().
//
//   auto* b = obj->AddComponent<Button>();          // target: the Graphic on the same Object
//   b->AddListener([this] { OpenShop(); });           // once, when the scene is built
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

class Button : public Selectable {
 public:
  enum class Transition : uint8_t { None, ColorTint };

  Transition transition = Transition::ColorTint;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.1f;  // seconds, unscaled; 0 changes the look at once
  bool scaleOnPress = true;
  float pressedScale = 0.95f;

  // The graphic the colour tint acts on (default: the Graphic on the button's Object).
  void SetTargetGraphic(Graphic* graphic);
  Graphic* TargetGraphic() const { return _target.Get(); }

  // Click listeners, called in the order added. Add them when the scene is built; the returned
  // id removes one.
  int AddListener(std::function<void()> listener) { return _onClick.Add(std::move(listener)); }
  void RemoveListener(int id) { _onClick.Remove(id); }
  void RemoveAllListeners() { _onClick.Clear(); }
  size_t ListenerCount() const { return _onClick.Count(); }
  // Runs the listeners as a completed tap would, when interactable; false otherwise.
  bool Click();

  // Enabled and active, under an enabled canvas.
  bool IsShown() const;
  // Shown, and a tap at ScreenCenter() would reach it: no overlay (a veil, a popup, another
  // canvas above) takes that tap first.
  bool IsReachable() const;
  // The centre of its rectangle in screen pixels / world units (world units are screen pixels
  // on an overlay canvas, camera units on a camera canvas). Without a canvas: its position.
  Vec2 ScreenCenter() const;
  Vec3 WorldCenter() const;

  // The shown buttons, in the order they were shown.
  static const std::vector<Button*>& All();
  // The first reachable button whose Object has that name, or null: what a script's click can
  // press is what a player's tap could.
  static Button* Find(std::string_view name);

  float PressScale() const override { return _scale; }
  void OnPointerClick(Vec2 screen) override;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~Button() override;
  bool WantsUpdate() const override { return true; }

 private:
  void TargetLook(Color& tint, float& scale) const;
  void ApplyLook();
  void Unlist();

  Ref<Graphic> _target;
  bool _targetSet = false;
  UiEvent<> _onClick;
  // Transition: from -> to over fadeDuration.
  Color _tintFrom, _tintTo, _tint;
  float _scaleFrom = 1, _scaleTo = 1, _scale = 1;
  float _fade = 1;  // 0..1 through the transition
  bool _listed = false;
};

}  // namespace engine
