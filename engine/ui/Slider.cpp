/*
 * Holds a value within a range and shows it through the anchors of an optional fill and handle.
 * Set clamps and stores the value, refreshes the visuals and only then notifies, so listeners see
 * a finished state. Pointer presses and drags are turned into a 0..1 position along the track and
 * passed on as a normalized value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool Vertical(SliderDirection d) {
  return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}
bool Reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
}  // namespace

float Slider::Clamped(float value) const {
  // The range may run backwards, with _min above _max, so the bounds are sorted before clamping.
  float lo = std::min(_min, _max), hi = std::max(_min, _max);
  // NaN and infinities become the lower bound and never reach the anchors.
  if (!std::isfinite(value)) value = lo;
  value = Clamp(value, lo, hi);
  if (_wholeNumbers) value = std::round(value);
  return value;
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero.
  if (_max == _min) return 0;
  return Clamp01((_value - _min) / (_max - _min));
}

void Slider::Set(float value, bool notify) {
  float v = Clamped(value);
  bool changed = v != _value;
  _value = v;
  // Runs even when the value is unchanged, because the range may not be: 5 in 0..10 sits at 0.5,
  // but in 0..20 at 0.25.
  UpdateVisuals();
  if (!changed || !notify) return;
  _onValueChanged.Invoke(_value);
}

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(_min, _max, Clamp01(t))); }

void Slider::SetRange(float min, float max) {
  _min = min;
  _max = max;
  Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
  _wholeNumbers = whole;
  Set(_value, true);
}

void Slider::SetDirection(SliderDirection direction) {
  _direction = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
  _fill = fill;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  _handle = handle;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  int axis = Vertical(_direction) ? 1 : 0;
  bool reverse = Reversed(_direction);
  float t = NormalizedValue();
  auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (RectTransform* fill = _fill.Get()) {
    Vec2 min{0, 0}, max{1, 1};
    // The fill grows from the far end when reversed: at 0.3 it spans 0.7 to 1.
    if (reverse)
      set(min, 1 - t);
    else
      set(max, t);
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = _handle.Get()) {
    Vec2 min{0, 0}, max{1, 1};
    // Both anchors meet at this point along the axis, so the handle's length there comes from its
    // sizeDelta alone.
    float at = reverse ? 1 - t : t;
    set(min, at);
    set(max, at);
    handle->SetAnchors(min, max);
  }
}

void Slider::FollowPointer(Vec2 screen) {
  // Measure along the area the fill moves in: the fill's parent, else the slider itself.
  const Object* area = GetObject();
  if (RectTransform* fill = _fill.Get(); fill && fill->GetObject()->Parent())
    area = fill->GetObject()->Parent();
  else if (RectTransform* handle = _handle.Get(); handle && handle->GetObject()->Parent())
    area = handle->GetObject()->Parent();
  auto* rt = area->GetComponent<RectTransform>();
  Vec2 local;
  if (!rt || !rt->ScreenToLocal(screen, local)) return;
  Rect r = rt->GetRect();
  bool vertical = Vertical(_direction);
  float extent = vertical ? r.height : r.width;
  if (extent <= 0) return;
  // Subtracting the rectangle's start allows for the pivot origin: in a width of 200 from -100, a
  // local x of 50 gives 0.75.
  float t = vertical ? (local.y - r.y) / extent : (local.x - r.x) / extent;
  if (Reversed(_direction)) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(Vec2 screen) {
  if (IsInteractable()) FollowPointer(screen);
}

void Slider::OnDrag(Vec2 screen) {
  // Checked every time, so a control made non-interactable during a drag stops following.
  if (IsInteractable()) FollowPointer(screen);
}

void Slider::OnEnable() { UpdateVisuals(); }

}  // namespace engine
