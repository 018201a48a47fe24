/*
 * Runs a button's click listeners and eases its tint and press scale towards the look its state
 * calls for. Each frame Update asks TargetLook for that look, starts a fade when it has changed
 * and passes the tint to the target graphic through ApplyLook; the canvas walk reads the scale
 * through PressScale. Enabled buttons share one static list, which OnEnable adds to and Unlist
 * removes from.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Button*>& Live() {
  static std::vector<Button*> list;
  return list;
}
}  // namespace

void Button::SetTargetGraphic(Graphic* graphic) {
  // The old graphic gets a white tint back, since nothing here tints it again once it stops being
  // the target.
  if (Graphic* old = _target.Get(); old && old != graphic) old->SetTint(Color::White());
  _target = graphic;
  _targetSet = true;
  ApplyLook();
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  _onClick.Invoke();  // may destroy this button: touch nothing after it
  return true;
}

void Button::OnPointerClick(Vec2) { Click(); }

bool Button::IsShown() const {
  if (!IsActiveAndEnabled()) return false;
  Canvas* canvas = Canvas::Of(GetObject());
  return canvas && canvas->IsActiveAndEnabled();
}

bool Button::IsReachable() const {
  if (!IsShown()) return false;
  UiHit hit;
  if (!EventSystem::Raycast(ScreenCenter(), hit) || !hit.graphic) return false;
  // The topmost graphic may be a label inside the button, so its handler is compared, not the
  // graphic itself.
  return Selectable::HandlerOf(hit.graphic->GetObject()) == this;
}

Vec2 Button::ScreenCenter() const {
  const Object* o = GetObject();
  Rect r = RectTransform::LocalRectOf(o);
  Affine2 m;
  if (!Canvas::ObjectToScreen(o, m)) return o->Position().xy();
  return m.Apply(r.Center());
}

Vec3 Button::WorldCenter() const {
  const Object* o = GetObject();
  Rect r = RectTransform::LocalRectOf(o);
  return o->TransformPoint({r.Center().x, r.Center().y, 0});
}

const std::vector<Button*>& Button::All() { return Live(); }

Button* Button::Find(std::string_view name) {
  for (Button* b : Live())
    if (b->GetObject()->Name() == name && b->IsReachable()) return b;
  return nullptr;
}

void Button::TargetLook(Color& tint, float& scale) const {
  bool held = IsPressed() && IsPointerInside();
  if (!IsInteractable())
    tint = disabledColor;
  else if (held)
    tint = pressedColor;
  else
    tint = normalColor;
  // Losing interactability during a press ends the shrink as well as the pressed tint.
  scale = (held && scaleOnPress && IsInteractable()) ? pressedScale : 1.0f;
}

void Button::ApplyLook() {
  if (transition == Transition::ColorTint)
    if (Graphic* g = _target.Get()) g->SetTint(_tint);
}

void Button::Awake() {
  // A target set before Awake is kept, even a null one, which leaves the button with no graphic to
  // tint.
  if (!_targetSet) _target = GetObject()->GetComponent<Graphic>();
}

void Button::OnEnable() {
  if (!_listed) {
    Live().push_back(this);
    _listed = true;
  }
  // Appear in the right look at once.
  TargetLook(_tintTo, _scaleTo);
  _tint = _tintFrom = _tintTo;
  _scale = _scaleFrom = _scaleTo;
  _fade = 1;
  ApplyLook();
}

void Button::Update() {
  Color tint;
  float scale;
  TargetLook(tint, scale);
  if (!(tint == _tintTo) || scale != _scaleTo) {
    // A new fade starts from the look now shown, not from the old target: released halfway into a
    // press, red goes on from 0.89 (between 1 and 0.78) without a jump.
    _tintFrom = _tint;
    _scaleFrom = _scale;
    _tintTo = tint;
    _scaleTo = scale;
    _fade = 0;
  }
  if (_fade < 1) {
    _fade = fadeDuration > 0 ? _fade + Time::unscaledDeltaTime / fadeDuration : 1;
    if (_fade >= 0.999f) {
      _fade = 1;
      _tint = _tintTo;
      _scale = _scaleTo;
    } else {
      _tint = Color::Lerp(_tintFrom, _tintTo, _fade);
      _scale = Lerp(_scaleFrom, _scaleTo, _fade);
    }
  }
  ApplyLook();
}

void Button::Unlist() {
  if (!_listed) return;
  std::erase(Live(), this);
  _listed = false;
}

void Button::OnDisable() {
  Selectable::OnDisable();
  Unlist();
  _scale = 1;
}

void Button::OnDestroy() {
  Selectable::OnDestroy();
  Unlist();
}

Button::~Button() { Unlist(); }

}  // namespace engine
