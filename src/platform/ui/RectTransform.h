#pragma once
// Layout of a UI object inside its parent's rect: anchors (fractions of the parent rect), a pivot
// (fraction of its own rect), the anchored position (pivot offset from the anchor reference
// point) and the size delta (size beyond the anchors' span). The anchored position is stored in
// the object's Transform local position, so tweens that move the transform move the layout too.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  // Content value; applied to the transform when the object wakes. Read it with AnchoredPosition().
  Vec2 anchoredPosition{0, 0};

  void Awake() override;

  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  // Own rect in local units, relative to the pivot.
  Rect GetRect() const;
  Vec2 Size() const {
    Rect r = GetRect();
    return {r.width, r.height};
  }
  // Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Anchors stretched to the parent with insets from its edges (left, bottom, right, top).
  void SetInsets(float left, float bottom, float right, float top);
  // Inset from one parent edge (0 left, 1 right, 2 bottom, 3 top) with a size along that axis.
  void SetInsetAndSizeFromParentEdge(int edge, float inset, float size);

  // Map from this object's local units to its canvas's units (the canvas rect's pivot at 0).
  Affine2 LocalToCanvas() const;
  // The canvas this object draws in, or null.
  Canvas* GetCanvas() const;
  // Rect of the parent in its local units (the canvas rect for a canvas child).
  Rect ParentRect() const;
  // Corners of the rect in canvas units (bottom-left, top-left, top-right, bottom-right).
  void GetCanvasCorners(Vec2 out[4]) const;
  // True when a canvas point falls inside the rect.
  bool ContainsCanvasPoint(Vec2 canvasPoint) const;

 private:
  Vec2 AnchorReference() const;
  bool applied_ = false;
};

}  // namespace engine
