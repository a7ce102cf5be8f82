#pragma once
// A horizontal value slider: the fill rect's right anchor and the handle follow the normalised
// value; dragging on it sets the value when interactable. Listeners hear every change.
#include "platform/engine/Delegate.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Delegate<float> onValueChanged;
  // Content value; use Value()/SetValue at run time.
  float value = 0;

  void Awake() override;
  float Value() const { return value; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;

  void OnUIPointerDown(PointerEventData& data) override;
  void OnUIDrag(PointerEventData& data) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vec2 screen);
};

}  // namespace engine
