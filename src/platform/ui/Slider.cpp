/*
 * Turns a pointer position or a value set in code into a clamped slider value and lays out the
 * fill and handle to match. Pointer input goes through SetFromPointer to SetValue, and all value
 * changes made here end in Set, which stores, redraws and then notifies.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Slider::Awake() {
  Selectable::Awake();
  // Brings the initial value into range and places the visuals without alerting listeners.
  Set(value, false);
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  // Also works for a reversed range: min 10, max 0 and value 2.5 give -7.5 / -10 = 0.75.
  return math::Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value;
  value = v;
  // Runs even for an unchanged value, since the limits may have moved. It precedes the listeners,
  // so they find the slider up to date.
  UpdateVisuals();
  if (changed && notify) Engine::Guard("slider change", [&] { onValueChanged.Invoke(value); });
}

void Slider::UpdateVisuals() {
  float n = NormalizedValue();
  if (RectTransform* f = fillRect.Get()) {
    f->anchorMin.x = 0;
    f->anchorMax.x = n;
  }
  if (RectTransform* h = handleRect.Get()) {
    Vec2 ap = h->AnchoredPosition();
    // Both anchors meet at the value's fraction, and the x offset is zeroed so the handle sits
    // exactly there; its y offset is kept.
    h->anchorMin.x = h->anchorMax.x = n;
    h->SetAnchoredPosition({0, ap.y});
  }
}

void Slider::SetFromPointer(Vec2 screen) {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
  if (!rt || !canvas) return;
  Vec2 local = rt->LocalToCanvas().Inverse().Apply(canvas->ScreenToCanvas(screen));
  Rect r = rt->GetRect();
  if (r.width <= 0) return;
  // With r.x -100, width 200 and local.x 50 this is 0.75, or 7.5 on a 0 to 10 range. Pointers
  // beyond the ends stick to the limits.
  float n = math::Clamp01((local.x - r.x) / r.width);
  SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::OnUIPointerDown(PointerEventData& data) {
  Selectable::OnUIPointerDown(data);
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnUIDrag(PointerEventData& data) {
  // Checked on each drag event, so disabling the slider in mid-drag stops it following.
  if (IsInteractable()) SetFromPointer(data.position);
}

static const bool kRegistered = ComponentType<Slider>("Slider")
                                    .Base<Selectable>()
                                    .Field("minValue", &Slider::minValue)
                                    .Field("maxValue", &Slider::maxValue)
                                    .Field("wholeNumbers", &Slider::wholeNumbers)
                                    .Field("fillRect", &Slider::fillRect)
                                    .Field("handleRect", &Slider::handleRect)
                                    .Field("value", &Slider::value)
                                    .Register();

}  // namespace engine
