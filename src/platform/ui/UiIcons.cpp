/*
 * Draws named icons from circles, rects, polygons and strokes. Table maps a name to a drawing
 * function; Has and Draw both search it, so they agree on which names exist. Draw passes the
 * rect's centre, its shorter side as s and the colour. The functions place their shapes as
 * fractions of s from the centre, with y pointing up, and later shapes cover earlier ones, so the
 * order of calls matters.
 */
#include "platform/ui/UiIcons.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/render/Painter.h"

namespace engine {
namespace {

using IconFn = std::function<void(Painter&, Vec2 c, float s, Color col)>;

// Points of a star centred at c with outer radius r.
std::vector<Vec2> StarPoints(Vec2 c, float r, float inner = 0.45f) {
  std::vector<Vec2> pts;
  // Ten points 36 degrees apart, alternating tip and notch. Point 0 is at 90 degrees with radius
  // r, the top tip; point 1 is at 126 degrees with r * inner.
  for (int i = 0; i < 10; ++i) {
    float a = (90 + i * 36) * kDeg2Rad;
    float rr = (i % 2 == 0) ? r : r * inner;
    pts.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
  }
  return pts;
}

// Scales the colour channels and leaves alpha alone, so shaded parts fade together with the rest
// of the icon.
Color Darker(Color c, float f = 0.7f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The icons pass corners in both clockwise and counterclockwise order, so the fill must not depend
// on winding.
void Triangle(Painter& p, Vec2 a, Vec2 b, Vec2 c, Color col) {
  Vec2 pts[3] = {a, b, c};
  p.FillPolygon(pts, Paint::Solid(col));
}

const std::map<std::string, IconFn, std::less<>>& Table() {
  // Built on the first call and kept. The transparent std::less<> lets find take a string_view
  // without building a std::string.
  static const std::map<std::string, IconFn, std::less<>> table = {
      {"coin",
       [](Painter& p, Vec2 c, float s, Color col) {
         // The tint multiplies the gold, so white gives plain gold and other colours shift it.
         Color gold = col * Color{1.f, 0.8f, 0.15f, 1};
         // For s = 100 the dark disc has radius 50 and the face 42, leaving a rim 8 wide.
         p.FillCircle(c, s * 0.5f, Paint::Solid(Darker(gold)));
         p.FillCircle(c, s * 0.42f, Paint::Solid(gold));
         p.StrokeCircle(c, s * 0.3f, s * 0.05f, Darker(gold, 0.85f));
       }},
      {"star",
       [](Painter& p, Vec2 c, float s, Color col) {
         auto pts = StarPoints(c, s * 0.5f);
         p.FillPolygon(pts, Paint::Solid(col));
       }},
      {"lock",
       [](Painter& p, Vec2 c, float s, Color col) {
         // A full circle serves as the shackle: the body's top edge at 0.05s hides its lower part,
         // leaving an arch.
         p.StrokeCircle(c + Vec2{0, s * 0.12f}, s * 0.22f, s * 0.08f, col);
         p.FillRoundedRect({c.x - s * 0.32f, c.y - s * 0.45f, s * 0.64f, s * 0.5f}, s * 0.08f,
                           Paint::Solid(col));
       }},
      {"home",
       [](Painter& p, Vec2 c, float s, Color col) {
         Triangle(p, {c.x - s * 0.5f, c.y}, {c.x + s * 0.5f, c.y}, {c.x, c.y + s * 0.45f}, col);
         // The walls rise to 0.02s, just past the roof's base at 0, so no seam shows between them.
         p.FillRect({c.x - s * 0.33f, c.y - s * 0.42f, s * 0.66f, s * 0.44f}, Paint::Solid(col));
       }},
      {"restart",
       [](Painter& p, Vec2 c, float s, Color col) {
         p.FillRing(c, s * 0.42f, s * 0.28f, Paint::Solid(col), 120, 300);
         Triangle(p, {c.x - s * 0.5f, c.y + s * 0.3f}, {c.x - s * 0.1f, c.y + s * 0.5f},
                  {c.x - s * 0.15f, c.y + s * 0.1f}, col);
       }},
      {"hint",
       [](Painter& p, Vec2 c, float s, Color col) {
         p.FillCircle(c + Vec2{0, s * 0.1f}, s * 0.32f, Paint::Solid(col));
         // The base's top at -0.18s overlaps the bulb's bottom at -0.22s, joining the two.
         p.FillRoundedRect({c.x - s * 0.15f, c.y - s * 0.48f, s * 0.3f, s * 0.3f}, s * 0.06f,
                           Paint::Solid(Darker(col)));
       }},
      {"play",
       [](Painter& p, Vec2 c, float s, Color col) {
         Triangle(p, {c.x - s * 0.3f, c.y - s * 0.4f}, {c.x + s * 0.42f, c.y},
                  {c.x - s * 0.3f, c.y + s * 0.4f}, col);
       }},
      {"skip",
       [](Painter& p, Vec2 c, float s, Color col) {
         // The first triangle's tip touches the middle of the second one's base at c.x. The
         // fastforward icon has the same layout, with a half height of 0.3s instead of 0.35s.
         Triangle(p, {c.x - s * 0.45f, c.y - s * 0.35f}, {c.x, c.y}, {c.x - s * 0.45f, c.y + s * 0.35f}, col);
         Triangle(p, {c.x, c.y - s * 0.35f}, {c.x + s * 0.45f, c.y}, {c.x, c.y + s * 0.35f}, col);
       }},
      {"fastforward",
       [](Painter& p, Vec2 c, float s, Color col) {
         Triangle(p, {c.x - s * 0.45f, c.y - s * 0.3f}, {c.x, c.y}, {c.x - s * 0.45f, c.y + s * 0.3f}, col);
         Triangle(p, {c.x, c.y - s * 0.3f}, {c.x + s * 0.45f, c.y}, {c.x, c.y + s * 0.3f}, col);
       }},
      {"video",
       [](Painter& p, Vec2 c, float s, Color col) {
         p.FillRoundedRect({c.x - s * 0.45f, c.y - s * 0.28f, s * 0.6f, s * 0.56f}, s * 0.08f,
                           Paint::Solid(col));
         // The lens starts at 0.12s, inside the body's right edge at 0.15s, so the two parts
         // connect.
         Triangle(p, {c.x + s * 0.12f, c.y}, {c.x + s * 0.48f, c.y - s * 0.25f},
                  {c.x + s * 0.48f, c.y + s * 0.25f}, col);
       }},
      {"close",
       [](Painter& p, Vec2 c, float s, Color col) {
         Vec2 a[2] = {{c.x - s * 0.32f, c.y - s * 0.32f}, {c.x + s * 0.32f, c.y + s * 0.32f}};
         Vec2 b[2] = {{c.x - s * 0.32f, c.y + s * 0.32f}, {c.x + s * 0.32f, c.y - s * 0.32f}};
         // Two separate strokes, because a single polyline through the four points would also draw
         // a side between the diagonals.
         p.StrokePolyline(a, s * 0.16f, col);
         p.StrokePolyline(b, s * 0.16f, col);
       }},
      {"check",
       [](Painter& p, Vec2 c, float s, Color col) {
         Vec2 pts[3] = {
             {c.x - s * 0.35f, c.y}, {c.x - s * 0.1f, c.y - s * 0.28f}, {c.x + s * 0.38f, c.y + s * 0.3f}};
         // One polyline, so the short and the long arm share the corner at the bottom.
         p.StrokePolyline(pts, s * 0.15f, col);
       }},
      {"gift",
       [](Painter& p, Vec2 c, float s, Color col) {
         p.FillRect({c.x - s * 0.4f, c.y - s * 0.45f, s * 0.8f, s * 0.6f}, Paint::Solid(col));
         // The lid covers the box from 0.1s up to 0.28s. The ribbon comes last to cross both,
         // ending at 0.3s, slightly above the lid.
         p.FillRect({c.x - s * 0.46f, c.y + s * 0.1f, s * 0.92f, s * 0.18f}, Paint::Solid(Darker(col)));
         p.FillRect({c.x - s * 0.07f, c.y - s * 0.45f, s * 0.14f, s * 0.75f},
                    Paint::Solid(Darker(col, 0.5f)));
       }},
      {"building",
       [](Painter& p, Vec2 c, float s, Color col) {
         p.FillRect({c.x - s * 0.35f, c.y - s * 0.45f, s * 0.4f, s * 0.8f}, Paint::Solid(col));
         p.FillRect({c.x + s * 0.08f, c.y - s * 0.45f, s * 0.3f, s * 0.55f},
                    Paint::Solid(Darker(col, 0.85f)));
         // Three windows on the tall block, with bottoms at -0.3s, -0.08s and 0.14s; the last ends
         // at 0.24s, below the roof at 0.35s.
         for (int i = 0; i < 3; ++i)
           p.FillRect({c.x - s * 0.27f, c.y - s * 0.3f + i * s * 0.22f, s * 0.24f, s * 0.1f},
                      Paint::Solid(Darker(col, 0.5f)));
       }},
      {"shop",
       [](Painter& p, Vec2 c, float s, Color col) {
         p.FillRoundedRect({c.x - s * 0.38f, c.y - s * 0.42f, s * 0.76f, s * 0.6f}, s * 0.06f,
                           Paint::Solid(col));
         // Centred on the bag's top edge at 0.18s, so the lower half merges into the bag of the
         // same colour and the upper half reads as a handle.
         p.StrokeCircle(c + Vec2{0, s * 0.18f}, s * 0.18f, s * 0.07f, col);
       }},
      {"settings",
       [](Painter& p, Vec2 c, float s, Color col) {
         for (int i = 0; i < 8; ++i) {
           float a = i * 45 * kDeg2Rad;
           Vec2 d{std::cos(a), std::sin(a)};
           // The teeth start at 0.28s, within the ring's outer radius of 0.34s, and stick out to
           // 0.46s, so they stay attached to it.
           Vec2 seg[2] = {c + d * (s * 0.28f), c + d * (s * 0.46f)};
           p.StrokePolyline(seg, s * 0.14f, col, false, false);
         }
         p.FillRing(c, s * 0.34f, s * 0.14f, Paint::Solid(col));
       }},
      {"heart",
       [](Painter& p, Vec2 c, float s, Color col) {
         // The lobes overlap by 0.04s across the middle, which leaves no gap above the triangle.
         p.FillCircle(c + Vec2{-s * 0.2f, s * 0.12f}, s * 0.24f, Paint::Solid(col));
         p.FillCircle(c + Vec2{s * 0.2f, s * 0.12f}, s * 0.24f, Paint::Solid(col));
         Triangle(p, {c.x - s * 0.43f, c.y + s * 0.05f}, {c.x + s * 0.43f, c.y + s * 0.05f},
                  {c.x, c.y - s * 0.45f}, col);
       }},
      {"ticket",
       [](Painter& p, Vec2 c, float s, Color col) {
         p.FillRoundedRect({c.x - s * 0.48f, c.y - s * 0.28f, s * 0.96f, s * 0.56f}, s * 0.08f,
                           Paint::Solid(col));
         // The notches are darker discs painted on the side edges, not holes, so the background
         // does not show through.
         p.FillCircle({c.x - s * 0.48f, c.y}, s * 0.1f, Paint::Solid(Darker(col, 0.4f)));
         p.FillCircle({c.x + s * 0.48f, c.y}, s * 0.1f, Paint::Solid(Darker(col, 0.4f)));
       }},
      {"arrow_left",
       [](Painter& p, Vec2 c, float s, Color col) {
         Triangle(p, {c.x + s * 0.3f, c.y - s * 0.4f}, {c.x - s * 0.3f, c.y},
                  {c.x + s * 0.3f, c.y + s * 0.4f}, col);
       }},
      {"arrow_right",
       [](Painter& p, Vec2 c, float s, Color col) {
         Triangle(p, {c.x - s * 0.3f, c.y - s * 0.4f}, {c.x + s * 0.3f, c.y},
                  {c.x - s * 0.3f, c.y + s * 0.4f}, col);
       }},
      {"skin",
       [](Painter& p, Vec2 c, float s, Color col) {
         // The head's lowest point, 0.22s - 0.2s = 0.02s, is also the top of the shoulders, so
         // they just touch.
         p.FillCircle(c + Vec2{0, s * 0.22f}, s * 0.2f, Paint::Solid(col));
         p.FillCapsule({c.x - s * 0.3f, c.y - s * 0.48f, s * 0.6f, s * 0.5f}, Paint::Solid(col));
       }},
      {"noads",
       [](Painter& p, Vec2 c, float s, Color col) {
         p.StrokeCircle(c, s * 0.42f, s * 0.1f, col);
         // The bar's ends lie 0.3s * 1.414 = 0.424s from the centre, which puts them on the ring
         // of radius 0.42s.
         Vec2 seg[2] = {{c.x - s * 0.3f, c.y - s * 0.3f}, {c.x + s * 0.3f, c.y + s * 0.3f}};
         p.StrokePolyline(seg, s * 0.1f, col);
       }},
      {"sound",
       [](Painter& p, Vec2 c, float s, Color col) {
         p.FillRect({c.x - s * 0.42f, c.y - s * 0.15f, s * 0.2f, s * 0.3f}, Paint::Solid(col));
         Triangle(p, {c.x - s * 0.25f, c.y}, {c.x + s * 0.1f, c.y + s * 0.4f},
                  {c.x + s * 0.1f, c.y - s * 0.4f}, col);
         // The sound wave is centred on the cone's wide side at 0.1s and reaches out to 0.48s.
         p.FillRing(c + Vec2{s * 0.1f, 0}, s * 0.38f, s * 0.3f, Paint::Solid(col), -45, 90);
       }},
      {"music",
       [](Painter& p, Vec2 c, float s, Color col) {
         p.FillEllipse(c + Vec2{-s * 0.2f, -s * 0.3f}, {s * 0.16f, s * 0.12f}, Paint::Solid(col));
         // The stem starts at the height of the note head's centre and overlaps its right side,
         // which ends at -0.04s.
         p.FillRect({c.x - s * 0.08f, c.y - s * 0.3f, s * 0.08f, s * 0.7f}, Paint::Solid(col));
         Triangle(p, {c.x, c.y + s * 0.4f}, {c.x + s * 0.32f, c.y + s * 0.2f}, {c.x, c.y + s * 0.15f}, col);
       }},
      {"vibrate",
       [](Painter& p, Vec2 c, float s, Color col) {
         p.StrokeRoundedRect({c.x - s * 0.2f, c.y - s * 0.4f, s * 0.4f, s * 0.8f}, s * 0.06f, s * 0.08f, col);
         Vec2 l[2] = {{c.x - s * 0.38f, c.y - s * 0.2f}, {c.x - s * 0.38f, c.y + s * 0.2f}};
         Vec2 r[2] = {{c.x + s * 0.38f, c.y - s * 0.2f}, {c.x + s * 0.38f, c.y + s * 0.2f}};
         p.StrokePolyline(l, s * 0.07f, col);
         p.StrokePolyline(r, s * 0.07f, col);
       }},
      {"trophy",
       [](Painter& p, Vec2 c, float s, Color col) {
         // An inner radius of 0 makes a solid bowl instead of a ring.
         p.FillRing(c + Vec2{0, s * 0.2f}, s * 0.3f, 0, Paint::Solid(col), 180, 180);
         p.FillRect({c.x - s * 0.06f, c.y - s * 0.3f, s * 0.12f, s * 0.3f}, Paint::Solid(col));
         p.FillRect({c.x - s * 0.25f, c.y - s * 0.45f, s * 0.5f, s * 0.15f}, Paint::Solid(col));
       }},
      {"tree",
       [](Painter& p, Vec2 c, float s, Color col) {
         // The trunk stays brown whatever the tint and takes only its alpha; the crown alone uses
         // the full colour.
         p.FillRect({c.x - s * 0.07f, c.y - s * 0.45f, s * 0.14f, s * 0.3f},
                    Paint::Solid(Color{0.45f, 0.3f, 0.15f, col.a}));
         p.FillCircle(c + Vec2{0, s * 0.1f}, s * 0.35f, Paint::Solid(col));
       }},
      {"info",
       [](Painter& p, Vec2 c, float s, Color col) {
         // The dot's bottom at 0.21s and the stem's top at 0.13s leave a gap of 0.08s.
         p.FillCircle(c + Vec2{0, s * 0.3f}, s * 0.09f, Paint::Solid(col));
         p.FillRoundedRect({c.x - s * 0.08f, c.y - s * 0.42f, s * 0.16f, s * 0.55f}, s * 0.05f,
                           Paint::Solid(col));
       }},
  };
  return table;
}

}  // namespace

bool UiIcons::Has(std::string_view name) { return Table().find(name) != Table().end(); }

void UiIcons::Draw(Painter& painter, std::string_view name, const Rect& rect, Color color) {
  auto it = Table().find(name);
  if (it == Table().end()) return;
  // The shorter side keeps the icon undistorted and centred: a 200 by 80 rect gives s = 80.
  it->second(painter, rect.Center(), std::min(rect.width, rect.height), color);
}

}  // namespace engine
