/*
 * Resolves anchors, pivot and size delta into a local rect and a transform position. Sizes come
 * from above: GetRect asks ParentRect, which asks the parent's GetRect, until a Canvas supplies
 * its own rect. Nothing is cached, so a resized parent shows in the next GetRect, but the local
 * position changes only when it is written again.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

// The content position is applied once; doing it again would throw away any later movement of the
// transform.
void RectTransform::Awake() {
  if (applied_) return;
  applied_ = true;
  SetAnchoredPosition(anchoredPosition);
}

Rect RectTransform::ParentRect() const {
  Transform* p = transform()->Parent();
  if (!p) {
    if (auto* c = gameObject()->GetComponent<Canvas>()) return c->CanvasRect();
    return {};
  }
  if (auto* prt = p->gameObject()->GetComponent<RectTransform>()) return prt->GetRect();
  return {};
}

// The point in the parent that an anchored position of zero refers to: the pivot's fraction of the
// way between the anchors. With anchors 0 and 1, pivot 0.25 and a parent from -200 to 200, it is
// -100.
Vec2 RectTransform::AnchorReference() const {
  Rect pr = ParentRect();
  Vec2 a{math::Lerp(anchorMin.x, anchorMax.x, pivot.x), math::Lerp(anchorMin.y, anchorMax.y, pivot.y)};
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vec2 RectTransform::AnchoredPosition() const {
  Vec3 lp = transform()->LocalPosition();
  return Vec2{lp.x, lp.y} - AnchorReference();
}

// Set anchors and pivot before calling this. Changing them afterwards leaves the object where it
// is and alters what AnchoredPosition reports.
void RectTransform::SetAnchoredPosition(Vec2 p) {
  anchoredPosition = p;
  Vec2 ref = AnchorReference();
  Vec3 lp = transform()->LocalPosition();
  transform()->SetLocalPosition({ref.x + p.x, ref.y + p.y, lp.z});
}

Rect RectTransform::GetRect() const {
  if (auto* c = gameObject()->GetComponent<Canvas>()) return c->CanvasRect();
  Rect pr = ParentRect();
  Vec2 size{pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  // The origin is the pivot: size 100 × 40 with pivot (0.5, 1) gives x -50, y -40.
  return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

// The anchors already supply part of the size: in a 400-wide parent with a 0.5 span, asking for
// 250 stores a delta of 50.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect pr = ParentRect();
  if (axis == 0)
    sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::SetInsets(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // Negative because the anchors span the whole parent. Insets of 10 left and 30 right make the
  // rect 40 narrower and, at pivot 0.5, shift it by -10.
  sizeDelta = {-(left + right), -(bottom + top)};
  // The pivot of a stretched rect sits between the insets by its own fraction.
  SetAnchoredPosition({left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y});
}

void RectTransform::SetInsetAndSizeFromParentEdge(int edge, float inset, float size) {
  int axis = (edge == 2 || edge == 3) ? 1 : 0;
  bool fromEnd = edge == 1 || edge == 3;
  float anchor = fromEnd ? 1.f : 0.f;
  // Read from the transform rather than the field, so the axis not being set keeps its present
  // offset, tweened or not.
  Vec2 ap = AnchoredPosition();
  if (axis == 0) {
    anchorMin.x = anchorMax.x = anchor;
    sizeDelta.x = size;
    // Right edge, inset 20, size 100, pivot 0.5: the pivot goes to -70, which puts the rect's
    // right side at -20.
    ap.x = fromEnd ? -inset - size * (1 - pivot.x) : inset + size * pivot.x;
  } else {
    anchorMin.y = anchorMax.y = anchor;
    sizeDelta.y = size;
    ap.y = fromEnd ? -inset - size * (1 - pivot.y) : inset + size * pivot.y;
  }
  SetAnchoredPosition(ap);
}

Canvas* RectTransform::GetCanvas() const {
  for (const Transform* t = transform(); t; t = t->Parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
  return nullptr;
}

Affine2 RectTransform::LocalToCanvas() const {
  Affine2 m = Affine2{};
  for (const Transform* t = transform(); t; t = t->Parent()) {
    if (t->gameObject()->GetComponent<Canvas>()) break;
    // Parents multiply from the left, so a point goes through the object's own matrix first. The
    // loop stops before the canvas's matrix, which keeps the result in canvas units.
    m = t->LocalMatrix() * m;
  }
  return m;
}

void RectTransform::GetCanvasCorners(Vec2 out[4]) const {
  Rect r = GetRect();
  Affine2 m = LocalToCanvas();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.height});
  out[2] = m.Apply({r.x + r.width, r.y + r.height});
  out[3] = m.Apply({r.x + r.width, r.y});
}

bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) const {
  // Testing in local space keeps the check exact for rotated or scaled rects; points on the edges
  // count as inside.
  Vec2 local = LocalToCanvas().Inverse().Apply(canvasPoint);
  Rect r = GetRect();
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

static const bool kRegistered = ComponentType<RectTransform>("RectTransform")
                                    .Field("anchorMin", &RectTransform::anchorMin)
                                    .Field("anchorMax", &RectTransform::anchorMax)
                                    .Field("pivot", &RectTransform::pivot)
                                    .Field("sizeDelta", &RectTransform::sizeDelta)
                                    .Field("anchoredPosition", &RectTransform::anchoredPosition)
                                    .Register();

}  // namespace engine
