#pragma once
// A Slider shows a value between minValue and maxValue by stretching its fill rectangle along
// its direction: LeftToRight sets the fill's anchorMax.x to the normalised value (the fill's
// other axis is stretched over its parent; give the fill a sizeDelta of 0 on the slider's axis).
// An optional handle is anchored at the value. Progress bars (loading bar, wave bar, health bars)
// are not interactable, which is the default; an interactable slider follows the pointer while
// it is held, measured along the fill's parent rectangle.
//
//   auto* bar = obj->AddComponent<Slider>();
//   bar->SetFillRect(fill->GetComponent<RectTransform>());
//   bar->SetValue(0.25f);   // the fill covers the left quarter
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  Slider() { interactable = false; }

  float MinValue() const { return _min; }
  float MaxValue() const { return _max; }
  float Value() const { return _value; }
  bool WholeNumbers() const { return _wholeNumbers; }
  SliderDirection Direction() const { return _direction; }
  // The value's place between min and max, 0..1 (0 when min == max).
  float NormalizedValue() const;

  // The value is clamped to the range (and rounded with wholeNumbers); listeners hear of a
  // change unless told not to.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  void SetNormalizedValue(float t);
  void SetRange(float min, float max);
  void SetWholeNumbers(bool whole);
  void SetDirection(SliderDirection direction);

  void SetFillRect(RectTransform* fill);
  void SetHandleRect(RectTransform* handle);
  RectTransform* FillRect() const { return _fill.Get(); }
  RectTransform* HandleRect() const { return _handle.Get(); }

  int AddListener(std::function<void(float)> listener) {
    return _onValueChanged.Add(std::move(listener));
  }
  void RemoveListener(int id) { _onValueChanged.Remove(id); }
  void RemoveAllListeners() { _onValueChanged.Clear(); }

  bool TakesDrag() const override { return IsInteractable(); }
  void OnPointerDown(Vec2 screen) override;
  void OnDrag(Vec2 screen) override;
  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

 private:
  void Set(float value, bool notify);
  float Clamped(float value) const;
  void UpdateVisuals();
  void FollowPointer(Vec2 screen);

  float _min = 0, _max = 1, _value = 0;
  bool _wholeNumbers = false;
  SliderDirection _direction = SliderDirection::LeftToRight;
  Ref<RectTransform> _fill, _handle;
  UiEvent<float> _onValueChanged;
};

}  // namespace engine
