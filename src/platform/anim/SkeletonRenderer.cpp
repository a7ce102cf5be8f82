#include "platform/anim/SkeletonRenderer.h"

#include <algorithm>
#include <limits>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SlotPainter.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Painter.h"

namespace engine {
namespace {
const bool kRegistered = ComponentType<SkeletonRenderer>("SkeletonRenderer").Base<Renderer>().Register();
}  // namespace

void SkeletonRenderer::Draw(Painter& painter) {
  auto* view = GetComponent<SkeletonAnimation>();
  if (!view || !view->Skeleton()) return;
  const engine::Skeleton& skeleton = *view->Skeleton();
  for (const Slot& slot : skeleton.Slots())
    if (slot.attachment) DrawAttachment(painter, skeleton, slot);
}

void SkeletonRenderer::DrawAttachment(Painter& painter, const engine::Skeleton& skeleton, const Slot& slot) {
  SlotPainter::Draw(painter, skeleton, slot, color);
}

Rect SkeletonRenderer::LocalBounds() const {
  auto* view = GetComponent<SkeletonAnimation>();
  if (!view || !view->Skeleton()) return {};
  const engine::Skeleton& skeleton = *view->Skeleton();
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const Slot& slot : skeleton.Slots()) {
    if (!slot.attachment) continue;
    Affine2 m = SlotPainter::AttachmentMatrix(skeleton.Bones()[slot.data->bone], *slot.attachment);
    Rect b = SlotPainter::AttachmentBox(*slot.attachment);
    for (Vec2 c : {Vec2{b.x, b.y}, Vec2{b.x + b.width, b.y}, Vec2{b.x, b.y + b.height},
                   Vec2{b.x + b.width, b.y + b.height}}) {
      Vec2 p = m.Apply(c);
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
  }
  if (x0 > x1) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
