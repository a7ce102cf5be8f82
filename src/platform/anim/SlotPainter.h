#pragma once
// Draws a posed skeleton's shape attachments with the Painter. Shared by the world renderer
// (SkeletonRenderer) and the UI view (SkeletonGraphic), which differ only in the tint and in the
// map from skeleton units to the target.
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"
#include "platform/engine/Math.h"

namespace engine {

class Painter;

class SlotPainter {
 public:
  // Attachment units -> skeleton units: the bone's world pose, then the attachment's offset.
  static Affine2 AttachmentMatrix(const Bone& bone, const ShapeAttachment& a);
  // The attachment's own extent around its origin.
  static Rect AttachmentBox(const ShapeAttachment& a);
  // Skeleton-space bounds of the visible attachments of the posed skeleton; empty without any.
  static Rect PoseBounds(const Skeleton& skeleton);
  // One slot's attachment (fill and outline) under its bone, every colour multiplied by `tint`.
  static void Draw(Painter& painter, const Skeleton& skeleton, const Slot& slot, Color tint);
};

}  // namespace engine
