/*
 * Draws one vector shape through the painter, in up to two passes over the same geometry code.
 * Draw first lays an optional feathered shadow, then the body with its fill and outline, and both
 * passes go through DrawBody so the shadow matches the shape. FillPaint picks a solid or gradient
 * paint, which Draw tints before use. LocalBounds works out the extents separately from the same
 * fields, so a change to the geometry in DrawBody needs a matching change there.
 */
#include "platform/render/ShapeRenderer.h"

#include <algorithm>

#include "platform/engine/ColorPalette.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Painter.h"

namespace engine {

// Returns the paint without the object's tint, which Draw adds. Angle 90 puts gradientColor at the
// top and angle 0 puts it at the right.
Paint ShapeRenderer::FillPaint() const {
  if (!useGradient) return Paint::Solid(fillColor);
  switch (gradientDirection) {
    case GradientDirection::Vertical:
      return Paint::Linear(fillColor, gradientColor, 90);
    case GradientDirection::Horizontal:
      return Paint::Linear(fillColor, gradientColor, 0);
    case GradientDirection::Radial:
      return Paint::Radial(fillColor, gradientColor);
  }
  // Reached only if gradientDirection holds a value outside the enum.
  return Paint::Solid(fillColor);
}

void ShapeRenderer::DrawBody(Painter& p, const Paint& paint, bool withOutline) {
  // Converts centre and full size to a corner: offset 0 and size 1 by 1 start the box at (-0.5,
  // -0.5).
  Rect box{offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y};
  Color line = Tint(outlineColor);
  bool outline = withOutline && outlineWidth > 0;
  switch (kind) {
    case ShapeKind::Rect:
      p.FillRect(box, paint);
      if (outline) p.StrokeRect(box, outlineWidth, line);
      break;
    case ShapeKind::RoundedRect:
      p.FillRoundedRect(box, cornerRadius, paint);
      if (outline) p.StrokeRoundedRect(box, cornerRadius, outlineWidth, line);
      break;
    case ShapeKind::Circle:
      p.FillCircle(offset, radius, paint);
      if (outline) p.StrokeCircle(offset, radius, outlineWidth, line);
      break;
    case ShapeKind::Ellipse:
      // The ellipse call takes half extents, hence the halved size.
      p.FillEllipse(offset, size * 0.5f, paint);
      if (outline) p.StrokeEllipse(offset, size * 0.5f, outlineWidth, line);
      break;
    case ShapeKind::Capsule:
      p.FillCapsule(box, paint);
      if (outline) p.StrokeCapsule(box, outlineWidth, line);
      break;
    case ShapeKind::Polygon: {
      std::vector<Vec2> pts;
      // Shifts a copy, so the stored points stay relative to offset.
      for (Vec2 q : points) pts.push_back(q + offset);
      p.FillPolygon(pts, paint);
      if (outline) p.StrokePolygon(pts, outlineWidth, line);
      break;
    }
    case ShapeKind::Ring:
      // The band grows inward from radius: the defaults 0.5 and 0.1 give an inner radius of 0.4.
      p.FillRing(offset, radius, radius - lineWidth, paint, startAngle, arcDegrees);
      break;
    case ShapeKind::Line: {
      std::vector<Vec2> pts;
      for (Vec2 q : points) pts.push_back(q + offset);
      // A line's outline is a wider stroke laid underneath, so it must come first. With lineWidth
      // 0.1 and outlineWidth 0.02 it is 0.14 wide and shows 0.02 on each side.
      if (outline) p.StrokePolyline(pts, lineWidth + 2 * outlineWidth, line, closed);
      p.StrokePolyline(pts, lineWidth, paint.color, closed);
      break;
    }
  }
}

namespace {
// The palette's shadow colour, looked up again only when the palette changes.
Color ShadowColor() {
  // The starting value differs from any low palette version, so the first call does the lookup.
  static unsigned version = ~0u;
  static Color shade;
  if (version != ColorPalette::Version()) {
    shade = ColorPalette::Find("shadow").value_or(Color{0, 0, 0, 0.25f});
    version = ColorPalette::Version();
  }
  return shade;
}
}  // namespace

void ShapeRenderer::Draw(Painter& p) {
  if (shadow) {
    // A blurred copy at 25% black under the shape; the feather ramp is the blur.
    float feather = std::max(1.f, shadowSoftness * p.PixelsPerUnit());
    // Feather is painter state and is put back to 1 after the shadow, otherwise the body would be
    // blurred too. At 100 pixels per unit the default softness 0.08 gives 8, and small values are
    // held at 1.
    p.SetFeather(feather);
    // The offset goes in as a transform, so DrawBody needs no knowledge of the shadow.
    p.PushTransform(Affine2::TRS(shadowOffset, 0, {1, 1}));
    Color shade = ShadowColor();
    // The shadow fades with the object's tint; the alpha of fillColor plays no part.
    shade.a *= color.a;
    DrawBody(p, Paint::Solid(shade), false);
    p.PopTransform();
    p.SetFeather(1.f);
  }
  DrawBody(p, FillPaint().Tinted(color), true);
}

Rect ShapeRenderer::LocalBounds() const {
  // Outlines are centred on the edge, so half the width sticks out: a radius of 0.5 with an
  // outline of 0.1 gives a box 1.1 wide.
  float pad = outlineWidth / 2;
  switch (kind) {
    case ShapeKind::Circle:
    case ShapeKind::Ring:
      return {offset.x - radius - pad, offset.y - radius - pad, 2 * (radius + pad), 2 * (radius + pad)};
    case ShapeKind::Polygon:
    case ShapeKind::Line: {
      if (points.empty()) return {};
      // A line's outline lies wholly outside the stroke, so it counts in full: lineWidth 0.1 and
      // outlineWidth 0.02 give a pad of 0.07.
      if (kind == ShapeKind::Line) pad = std::max(pad, lineWidth / 2 + outlineWidth);
      Vec2 lo = points[0], hi = points[0];
      for (Vec2 q : points) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
      }
      return {lo.x + offset.x - pad, lo.y + offset.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
    }
    // Rect, RoundedRect, Ellipse and Capsule are all described by size around offset.
    default:
      return {offset.x - size.x / 2 - pad, offset.y - size.y / 2 - pad, size.x + 2 * pad, size.y + 2 * pad};
  }
}

// The constant exists so that its initialiser runs the registration. A new member needs its own
// Field entry to be part of it.
static const bool kRegistered = ComponentType<ShapeRenderer>("ShapeRenderer")
                                    .Base<Renderer>()
                                    .Field("kind", &ShapeRenderer::kind)
                                    .Field("size", &ShapeRenderer::size)
                                    .Field("offset", &ShapeRenderer::offset)
                                    .Field("radius", &ShapeRenderer::radius)
                                    .Field("cornerRadius", &ShapeRenderer::cornerRadius)
                                    .Field("points", &ShapeRenderer::points)
                                    .Field("lineWidth", &ShapeRenderer::lineWidth)
                                    .Field("closed", &ShapeRenderer::closed)
                                    .Field("startAngle", &ShapeRenderer::startAngle)
                                    .Field("arcDegrees", &ShapeRenderer::arcDegrees)
                                    .Field("fillColor", &ShapeRenderer::fillColor)
                                    .Field("useGradient", &ShapeRenderer::useGradient)
                                    .Field("gradientColor", &ShapeRenderer::gradientColor)
                                    .Field("gradientDirection", &ShapeRenderer::gradientDirection)
                                    .Field("outlineColor", &ShapeRenderer::outlineColor)
                                    .Field("outlineWidth", &ShapeRenderer::outlineWidth)
                                    .Field("shadow", &ShapeRenderer::shadow)
                                    .Field("shadowOffset", &ShapeRenderer::shadowOffset)
                                    .Field("shadowSoftness", &ShapeRenderer::shadowSoftness)
                                    .Register();

}  // namespace engine
