/*
 * Moves the content rect with the pointer and lets it glide on after release. Drags, the glide in
 * LateUpdate and SetNormalizedPosition all end in SetContentPosition, which clamps to Range and
 * tells listeners. A drag leaves its speed in velocity_, and LateUpdate spends it once dragging_
 * is false.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject()->GetComponent<RectTransform>();
}

// Pointer positions come in screen pixels but anchored positions are in canvas units: at scale
// factor 2, a 10 pixel move is 5 units.
float ScrollRect::PixelsToCanvas() const {
  auto* rt = View();
  Canvas* c = rt ? rt->GetCanvas() : nullptr;
  return c ? 1.f / c->ScaleFactor() : 1.f;
}

void ScrollRect::Range(Vec2& minPos, Vec2& maxPos) const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  // Set before the early return, so the outputs are defined even without content.
  minPos = maxPos = c ? c->AnchoredPosition() : Vec2{};
  if (!c || !v) return;
  Vec2 cs = c->Size(), vs = {c->ParentRect().width, c->ParentRect().height};
  Vec2 ap = c->AnchoredPosition();
  // Content rect edges in viewport units when the anchored position is 0.
  Rect cr = c->GetRect();
  Vec3 lp = c->transform()->LocalPosition();
  // Parent-space offset that stays the same while the content scrolls, because moving it changes
  // both terms alike.
  Vec2 base{lp.x - ap.x, lp.y - ap.y};
  // The content is a child of the viewport, so the viewport rect is the content's parent rect.
  Rect vr = c->ParentRect();
  // x: content left must not pass the viewport left; right not the viewport right.
  float left0 = base.x + cr.x, bottom0 = base.y + cr.y;
  // With a parent rect from -50 to 50 and content 300 wide whose left0 is -150, min is 50 - 150 =
  // -100 and max is -50 + 150 = 100.
  if (cs.x > vs.x) {
    minPos.x = vr.x + vr.width - (left0 + cs.x);
    maxPos.x = vr.x - left0;
  } else {
    // Content that fits has no room to scroll, so the range shrinks to where it already is and
    // clamping leaves it there.
    minPos.x = maxPos.x = ap.x;
  }
  if (cs.y > vs.y) {
    minPos.y = vr.y + vr.height - (bottom0 + cs.y);
    maxPos.y = vr.y - bottom0;
  } else {
    minPos.y = maxPos.y = ap.y;
  }
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 lo, hi;
  Range(lo, hi);
  Vec2 p = c->AnchoredPosition();
  // A locked axis keeps its current position. std::clamp needs its low bound not above the high
  // one, hence the min and max.
  if (horizontal) p.x = std::clamp(anchored.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x));
  if (vertical) p.y = std::clamp(anchored.y, std::min(lo.y, hi.y), std::max(lo.y, hi.y));
  // Listeners hear real moves only; pushing against an end stays silent.
  if (p.x != c->AnchoredPosition().x || p.y != c->AnchoredPosition().y) {
    c->SetAnchoredPosition(p);
    Engine::Guard("scroll change", [&] { onValueChanged.Invoke(NormalizedPosition()); });
  }
}

Vec2 ScrollRect::NormalizedPosition() const {
  RectTransform* c = content.Get();
  if (!c) return {};
  Vec2 lo, hi;
  Range(lo, hi);
  Vec2 p = c->AnchoredPosition();
  // Vertical: 1 shows the top of the content, 0 its bottom (content moved fully up).
  float nx = hi.x == lo.x ? 0 : (hi.x - p.x) / (hi.x - lo.x);
  float ny = hi.y == lo.y ? 1 : (hi.y - p.y) / (hi.y - lo.y);
  return {math::Clamp01(nx), math::Clamp01(ny)};
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  Vec2 lo, hi;
  Range(lo, hi);
  // Inverse of NormalizedPosition: 0 gives the high end, 1 the low end. For a range of -100 to
  // 100, 0.25 gives 50.
  SetContentPosition({hi.x - (hi.x - lo.x) * n.x, hi.y - (hi.y - lo.y) * n.y});
}

void ScrollRect::OnUIBeginDrag(PointerEventData& data) {
  dragging_ = true;
  velocity_ = {};
  if (RectTransform* c = content.Get()) contentStart_ = c->AnchoredPosition();
  pointerStart_ = data.pressPosition;
}

void ScrollRect::OnUIDrag(PointerEventData& data) {
  RectTransform* c = content.Get();
  if (!c) return;
  // Absolute from the press, so the movement before the drag threshold is not lost.
  Vec2 offset = (data.position - pointerStart_) * PixelsToCanvas();
  Vec2 d = data.delta * PixelsToCanvas();
  if (!horizontal) offset.x = d.x = 0;
  if (!vertical) offset.y = d.y = 0;
  SetContentPosition(contentStart_ + offset);
  // The floor keeps the division below finite when no time has passed.
  float dt = std::max(Time::UnscaledDeltaTime(), 1e-4f);
  // Averages the old speed with this event's, smoothing jitter: from rest, 10 units in 0.02 s is
  // 500 per second, stored as 250.
  velocity_ = Vec2::Lerp(velocity_, d / dt, 0.5f);
}

void ScrollRect::OnUIEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  if (dragging_ || !inertia || velocity_.SqrLength() < 1) {
    // Below one unit per second, or with inertia off, leftover speed is dropped; during a drag it
    // is kept for the release.
    if (!dragging_) velocity_ = {};
    return;
  }
  float dt = Time::UnscaledDeltaTime();
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 before = c->AnchoredPosition();
  SetContentPosition(before + velocity_ * dt);
  Vec2 after = c->AnchoredPosition();
  // The exponent makes the decay independent of frame rate: two half-second frames multiply to the
  // same decelerationRate as one full second.
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
  // Hitting an end stops that axis.
  if (horizontal && after.x == before.x) velocity_.x = 0;
  if (vertical && after.y == before.y) velocity_.y = 0;
}

static const bool kRegistered = ComponentType<ScrollRect>("ScrollRect")
                                    .Field("content", &ScrollRect::content)
                                    .Field("viewport", &ScrollRect::viewport)
                                    .Field("horizontal", &ScrollRect::horizontal)
                                    .Field("vertical", &ScrollRect::vertical)
                                    .Field("inertia", &ScrollRect::inertia)
                                    .Field("decelerationRate", &ScrollRect::decelerationRate)
                                    .Register();

}  // namespace engine
