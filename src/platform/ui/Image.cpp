/*
 * Paints a UI shape in layers, with later layers covering earlier ones: soft shadow, body,
 * outline, then icon. DrawGraphic draws the shadow and picks a route by fill method: a full or bar
 * fill goes through DrawShape, the bar inside a clip, while a radial fill paints its own ring or
 * pie in the solid draw colour. The pie is built as a polygon around the centre and cut to the
 * rect by ClipToRect before it is filled. Angles and vertical fills assume y pointing up.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Painter.h"
#include "platform/ui/UiIcons.h"

namespace engine {
namespace {

// Clips a polygon to an axis-aligned rect (Sutherland–Hodgman).
std::vector<Vec2> ClipToRect(std::vector<Vec2> poly, const Rect& r) {
  // Keeps the part of the polygon on one side of a line. Each edge a-b, including the closing one
  // from last to first, contributes a when it is inside, and the crossing point when the two ends
  // lie on different sides. Points come out in their original order, so the result can be fed
  // straight into the next edge's pass.
  auto clipEdge = [](const std::vector<Vec2>& in, auto inside, auto intersect) {
    std::vector<Vec2> out;
    for (size_t i = 0; i < in.size(); ++i) {
      Vec2 a = in[i], b = in[(i + 1) % in.size()];
      bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      if (ia != ib) out.push_back(intersect(a, b));
    }
    return out;
  };
  // The divisions here and in lerpY cannot hit zero: a crossing is asked for only when one end is
  // inside and the other is not, so the two coordinates differ.
  auto lerpX = [](Vec2 a, Vec2 b, float x) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  auto lerpY = [](Vec2 a, Vec2 b, float y) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
  poly = clipEdge(
      poly, [&](Vec2 p) { return p.x >= x0; }, [&](Vec2 a, Vec2 b) { return lerpX(a, b, x0); });
  if (poly.empty()) return poly;
  poly = clipEdge(
      poly, [&](Vec2 p) { return p.x <= x1; }, [&](Vec2 a, Vec2 b) { return lerpX(a, b, x1); });
  if (poly.empty()) return poly;
  poly = clipEdge(
      poly, [&](Vec2 p) { return p.y >= y0; }, [&](Vec2 a, Vec2 b) { return lerpY(a, b, y0); });
  if (poly.empty()) return poly;
  return clipEdge(
      poly, [&](Vec2 p) { return p.y <= y1; }, [&](Vec2 a, Vec2 b) { return lerpY(a, b, y1); });
}

}  // namespace

// Draws the whole shape whatever the fill amount is; DrawGraphic limits the visible part by
// pushing a clip first. With ImageShape::None both switches draw nothing and only the icon is
// left.
void Image::DrawShape(Painter& painter, const Rect& rect, float alpha) {
  Color c = DrawColor(alpha);
  // Multiplying by {1, 1, 1, alpha} fades the gradient's end colour without shifting its hue.
  Paint paint = gradient ? Paint::Linear(c, color2 * stateTint * Color{1, 1, 1, alpha}, gradientAngle)
                         : Paint::Solid(c);
  // A radius above half the shorter side would make the corners overlap. A 100 × 30 rect with
  // cornerRadius 24 gets 15.
  float radius = std::min(cornerRadius, std::min(rect.width, rect.height) / 2);
  Vec2 center = rect.Center();
  switch (shape) {
    case ImageShape::Rect:
      painter.FillRect(rect, paint);
      break;
    case ImageShape::RoundedRect:
      painter.FillRoundedRect(rect, radius, paint);
      break;
    case ImageShape::Circle:
      painter.FillCircle(center, std::min(rect.width, rect.height) / 2, paint);
      break;
    case ImageShape::Ellipse:
      painter.FillEllipse(center, {rect.width / 2, rect.height / 2}, paint);
      break;
    case ImageShape::Capsule:
      painter.FillCapsule(rect, paint);
      break;
    case ImageShape::None:
      break;
  }
  if (outlineWidth > 0 && outlineColor.a > 0) {
    Color oc = outlineColor;
    // The outline keeps its own hue but fades with both the inherited alpha and the image's own,
    // so tweening color.a takes it along with the body.
    oc.a *= alpha * color.a;
    switch (shape) {
      case ImageShape::Rect:
        painter.StrokeRect(rect, outlineWidth, oc);
        break;
      case ImageShape::RoundedRect:
        painter.StrokeRoundedRect(rect, radius, outlineWidth, oc);
        break;
      case ImageShape::Circle:
        painter.StrokeCircle(center, std::min(rect.width, rect.height) / 2, outlineWidth, oc);
        break;
      case ImageShape::Ellipse:
        painter.StrokeEllipse(center, {rect.width / 2, rect.height / 2}, outlineWidth, oc);
        break;
      case ImageShape::Capsule:
        painter.StrokeCapsule(rect, outlineWidth, oc);
        break;
      case ImageShape::None:
        break;
    }
  }
  if (!sprite.empty()) {
    // The icon is a centred square sized from the shorter side: a 200 × 100 rect at scale 0.8
    // gives 80 × 80, starting 40 units left of and below the centre.
    float s = std::min(rect.width, rect.height) * spriteScale;
    Rect ir{center.x - s / 2, center.y - s / 2, s, s};
    Color sc = spriteColor * stateTint;
    sc.a *= alpha * color.a;
    UiIcons::Draw(painter, sprite, ir, sc);
  }
}

void Image::DrawGraphic(Painter& painter, const Rect& rect, float alpha) {
  // This runs before the fill amount is looked at, so a partly filled or empty bar still casts the
  // shadow of the full shape.
  if (shadow && shape != ImageShape::None) {
    // The feather belongs to the painter, not to this image, so the old value is put back below;
    // otherwise whatever is drawn next would get blurred edges.
    float f = painter.Feather();
    painter.SetFeather(6);
    Rect sr{rect.x + shadowOffset.x, rect.y + shadowOffset.y, rect.width, rect.height};
    Color sc{0, 0, 0, 0.25f * alpha * color.a};
    float radius = std::min(cornerRadius, std::min(rect.width, rect.height) / 2);
    if (shape == ImageShape::Circle)
      painter.FillCircle(sr.Center(), std::min(rect.width, rect.height) / 2, Paint::Solid(sc));
    else
      painter.FillRoundedRect(sr, shape == ImageShape::Rect ? 0 : radius, Paint::Solid(sc));
    painter.SetFeather(f);
  }
  // SetFill clamps already, but fillAmount is public and also a registered field, so it can arrive
  // here outside 0 to 1.
  float amount = math::Clamp01(fillAmount);
  if (fillMethod == FillMethod::None || amount >= 1) {
    DrawShape(painter, rect, alpha);
    return;
  }
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    // Only the clip shrinks; the shape is still drawn at full size, so corners and gradient stay
    // put as the bar grows. With x = -50, width 200, amount 0.25 and origin 1, the clip is 50 wide
    // and starts at 100.
    Rect part = rect;
    if (fillMethod == FillMethod::Horizontal) {
      part.width = rect.width * amount;
      if (fillOrigin == 1) part.x = rect.x + rect.width - part.width;
    } else {
      part.height = rect.height * amount;
      if (fillOrigin == 1) part.y = rect.y + rect.height - part.height;
    }
    painter.PushClipRect(part);
    DrawShape(painter, rect, alpha);
    painter.PopClip();
    return;
  }
  // Radial: a pie from the top, clockwise by default, clipped to the rect.
  Vec2 c = rect.Center();
  // The full diagonal is twice the distance from centre to corner, so the straight chords between
  // arc points stay outside the rect and the clip alone shapes the pie's outer edge.
  float r = std::hypot(rect.width, rect.height);
  // Positive angles run counterclockwise, hence the minus for clockwise. A clockwise amount of
  // 0.25 sweeps -90° from the top at 90° to 0°, covering the upper right quarter.
  float sweep = 360 * amount * (fillClockwise ? -1 : 1);
  float start = 90;
  if (shape == ImageShape::Circle) {
    float rad = std::min(rect.width, rect.height) / 2;
    // The ring is passed a positive sweep, so a clockwise fill starts at its far end instead: for
    // amount 0.25 it starts at 0° and runs 90° up to the top.
    float s = fillClockwise ? start + sweep : start;
    painter.FillRing(c, rad, 0, Paint::Solid(DrawColor(alpha)), s, std::fabs(sweep));
    return;
  }
  // About one arc point per 6°, with at least 8 steps so that small slices still get a usable arc.
  int steps = std::max(8, int(std::fabs(sweep) / 6));
  std::vector<Vec2> pie{c};
  for (int i = 0; i <= steps; ++i) {
    float a = (start + sweep * i / steps) * kDeg2Rad;
    pie.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  // The pie may be concave beyond 180°: draw it as two halves.
  auto drawPart = [&](size_t from, size_t to) {
    // Indices refer to pie, where 0 is the centre and the arc starts at 1; both ends are included.
    // Each part adds the centre again as its first point.
    std::vector<Vec2> part{c};
    for (size_t i = from; i <= to; ++i) part.push_back(pie[i]);
    part = ClipToRect(part, rect);
    // Clipping can leave fewer than three points, which enclose no area.
    if (part.size() >= 3) painter.FillPolygon(part, Paint::Solid(DrawColor(alpha)));
  };
  // Both parts include the point at mid, so no gap opens between them. At amount 0.75 there are 45
  // steps and 47 points, so mid is 23 and the parts span 132° and 138°.
  size_t mid = pie.size() / 2;
  drawPart(1, mid);
  drawPart(mid, pie.size() - 1);
}

// Runs as a static initialiser. The field names are separate strings, so renaming a member does
// not rename its registered field.
static const bool kRegistered = ComponentType<Image>("Image")
                                    .Base<Graphic>()
                                    .Field("shape", &Image::shape)
                                    .Field("cornerRadius", &Image::cornerRadius)
                                    .Field("gradient", &Image::gradient)
                                    .Field("color2", &Image::color2)
                                    .Field("gradientAngle", &Image::gradientAngle)
                                    .Field("outlineColor", &Image::outlineColor)
                                    .Field("outlineWidth", &Image::outlineWidth)
                                    .Field("shadow", &Image::shadow)
                                    .Field("shadowOffset", &Image::shadowOffset)
                                    .Field("sprite", &Image::sprite)
                                    .Field("spriteColor", &Image::spriteColor)
                                    .Field("spriteScale", &Image::spriteScale)
                                    .Field("fillMethod", &Image::fillMethod)
                                    .Field("fillAmount", &Image::fillAmount)
                                    .Field("fillOrigin", &Image::fillOrigin)
                                    .Field("fillClockwise", &Image::fillClockwise)
                                    .Register();

}  // namespace engine
