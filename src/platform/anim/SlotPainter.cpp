/*
 * Turns slots into Painter calls and measures the space they cover. Draw and PoseBounds share
 * AttachmentMatrix and AttachmentBox, so a shape is measured in the place where it is painted.
 * Both take bone matrices as they stand, so world transforms must be updated first.
 */
#include "platform/anim/SlotPainter.h"

#include <algorithm>
#include <limits>

#include "platform/render/Painter.h"

namespace engine {

Affine2 SlotPainter::AttachmentMatrix(const Bone& bone, const ShapeAttachment& a) {
  // The right-hand factor applies first: a point is rotated about the attachment's origin, shifted
  // by the offset, and only then carried by the bone.
  return bone.world * Affine2::TRS(a.offset, a.rotation, {1, 1});
}

Rect SlotPainter::AttachmentBox(const ShapeAttachment& a) {
  switch (a.kind) {
    case AttachmentKind::Circle:
      return {-a.radius, -a.radius, 2 * a.radius, 2 * a.radius};
    case AttachmentKind::Polygon: {
      if (a.points.empty()) return {};
      float x0 = a.points[0].x, x1 = x0, y0 = a.points[0].y, y1 = y0;
      for (Vec2 p : a.points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
      }
      return {x0, y0, x1 - x0, y1 - y0};
    }
    default:
      // Rect, RoundRect, Ellipse and Capsule are centred on the origin: size (2, 1) gives x -1, y
      // -0.5, width 2, height 1.
      return {-a.size.x / 2, -a.size.y / 2, a.size.x, a.size.y};
  }
}
void SlotPainter::Draw(Painter& painter, const Skeleton& skeleton, const Slot& slot, Color tint) {
  const ShapeAttachment& a = *slot.attachment;
  Color fill = skeleton.SlotFillColor(slot) * tint;
  // A fully transparent fill skips the whole slot, outline included. Leaving before PushTransform
  // keeps pushes and pops balanced.
  if (fill.a <= 0) return;
  const Bone& bone = skeleton.Bones()[slot.data->bone];
  painter.PushTransform(AttachmentMatrix(bone, a));
  Paint paint = Paint::Solid(fill);
  Rect box = AttachmentBox(a);
  bool outline = a.outline && a.outlineWidth > 0;
  Color line =
      outline ? skeleton.tint * slot.color * skeleton.ResolveColor(*a.outline) * tint : Color::Clear();
  switch (a.kind) {
    case AttachmentKind::Rect:
      painter.FillRect(box, paint);
      if (outline) painter.StrokeRect(box, a.outlineWidth, line);
      break;
    case AttachmentKind::RoundRect:
      painter.FillRoundedRect(box, a.cornerRadius, paint);
      if (outline) painter.StrokeRoundedRect(box, a.cornerRadius, a.outlineWidth, line);
      break;
    case AttachmentKind::Circle:
      painter.FillCircle({}, a.radius, paint);
      if (outline) painter.StrokeCircle({}, a.radius, a.outlineWidth, line);
      break;
    case AttachmentKind::Ellipse:
      painter.FillEllipse({}, a.size / 2, paint);
      if (outline) painter.StrokeEllipse({}, a.size / 2, a.outlineWidth, line);
      break;
    case AttachmentKind::Capsule:
      painter.FillCapsule(box, paint);
      if (outline) painter.StrokeCapsule(box, a.outlineWidth, line);
      break;
    case AttachmentKind::Polygon:
      painter.FillPolygon(a.points, paint);
      if (outline) painter.StrokePolygon(a.points, a.outlineWidth, line);
      break;
  }
  painter.PopTransform();
}

Rect SlotPainter::PoseBounds(const Skeleton& skeleton) {
  // Starts as an inverted box, so the first corner replaces all four limits; if no slot has an
  // attachment, x0 stays above x1 and the result is empty.
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const Slot& slot : skeleton.Slots()) {
    if (!slot.attachment) continue;
    Affine2 m = AttachmentMatrix(skeleton.Bones()[slot.data->bone], *slot.attachment);
    Rect b = AttachmentBox(*slot.attachment);
    // All four corners are needed because a rotated bone can make any of them the extreme. The
    // result can exceed the shape: a circle of radius 1 turned by 45 degrees measures about 1.41
    // each way. Outline width is not counted.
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
