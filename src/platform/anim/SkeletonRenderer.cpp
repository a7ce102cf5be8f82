/*
 * Paints the current pose of the neighbouring SkeletonAnimation in slot order, tinted by this
 * renderer's colour, and draws nothing while no skeleton exists. The shape work and the bounds
 * both come from SlotPainter.
 */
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
  // Measured from the live pose on each call, so the box moves and resizes with the animation,
  // unlike the setup-pose box that SkeletonGraphic fits.
  return SlotPainter::PoseBounds(*view->Skeleton());
}

}  // namespace engine
