#pragma once
// A scroll view: dragging moves the content rect inside the viewport (clamped to the content's
// extent), with inertia after release in unscaled time. Positions are the content's anchored
// position; normalizedPosition is 0..1 per axis (1 = top for vertical). The content must be a
// direct child of the viewport.
#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // default: this object's rect
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  Delegate<Vec2> onValueChanged;

  void LateUpdate() override;
  void OnUIBeginDrag(PointerEventData& data) override;
  void OnUIDrag(PointerEventData& data) override;
  void OnUIEndDrag(PointerEventData& data) override;

  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 n);
  // Sets the content's anchored position, clamped to the scrollable range.
  void SetContentPosition(Vec2 anchored);
  // Scrollable range of the content's anchored position per axis (min, max).
  void Range(Vec2& minPos, Vec2& maxPos) const;

 private:
  RectTransform* View() const;
  float PixelsToCanvas() const;
  Vec2 velocity_;
  Vec2 contentStart_, pointerStart_;
  bool dragging_ = false;
};

}  // namespace engine
