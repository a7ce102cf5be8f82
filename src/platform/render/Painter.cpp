/*
 * Turns shapes, strokes and text given in current units into coloured triangles for SDL. Fills and
 * strokes build an outline, map it to target pixels with the top transform, and append vertices
 * with a soft edge to one shared batch, which Flush sends in a single call. Because vertices are
 * stored already mapped and shaded, later transform or alpha changes do not touch them. The clip
 * is different: it acts when the batch is sent, so clip changes flush first. Text uses textures
 * and bypasses the batch, so it also flushes first to keep the drawing order.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RichText.h"
#include "platform/render/TextCache.h"

namespace engine {
namespace {

// Shoelace sum. Positive means counter-clockwise when y points up: the unit square (0,0), (1,0),
// (1,1), (0,1) gives crosses 0+1+1+0, so area 1. A map that flips y also flips the sign, which is
// why callers derive an orientation from it after mapping.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Vec2::Cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

// Walks the corners and compares the direction of each turn with the first real one. Nearly
// straight corners are skipped, so extra points along an edge do not make a shape concave.
bool IsConvex(const std::vector<Vec2>& p) {
  int sign = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    float c = Vec2::Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]);
    if (std::fabs(c) < 1e-6f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign == 0)
      sign = s;
    else if (s != sign)
      return false;
  }
  return true;
}

// The right-hand normal of a->b, turned outward by `orient` (+1 for positive SignedArea, -1 for
// negative). For a = (0,0), b = (2,0) and orient 1 it is (0,-1), which points below the bottom
// edge of a counter-clockwise shape.
Vec2 EdgeNormal(Vec2 a, Vec2 b, float orient) {
  Vec2 d = (b - a).Normalized();
  return Vec2{d.y, -d.x} * orient;
}

// Offset direction at a vertex joining edges with unit normals n1, n2, scaled so both edges
// move by one unit (a miter), clamped to `limit`.
Vec2 Miter(Vec2 n1, Vec2 n2, float limit, bool* clamped = nullptr) {
  Vec2 m = (n1 + n2).Normalized();
  // Opposite normals cancel when a path doubles back on itself; n1 then stands in, giving an
  // offset of length 1.
  if (m.SqrLength() < 1e-12f) m = n1;
  // The dot is the cosine of half the angle between the normals, so its inverse is the miter
  // length. Normals (1,0) and (0,1) give dot 0.707 and scale 1.414, an offset of (1,1), which
  // moves both edges by exactly one.
  float dot = Vec2::Dot(m, n1);
  float scale = dot > 1e-4f ? 1.f / dot : limit;
  if (clamped) *clamped = scale > limit;
  return m * std::min(scale, limit);
}

// Drops each point closer than 0.01 to the last one kept, in whatever space the caller's points
// are in, and keeps `colors` in step when given. For closed paths a final point that repeats the
// first goes too, since the wrap-around edge would have no length.
void RemoveDuplicates(std::vector<Vec2>& p, std::vector<Color>* colors, bool closed) {
  std::vector<Vec2> out;
  std::vector<Color> outC;
  for (size_t i = 0; i < p.size(); ++i) {
    if (!out.empty() && (p[i] - out.back()).SqrLength() < 1e-4f) continue;
    out.push_back(p[i]);
    if (colors) outC.push_back((*colors)[i]);
  }
  if (closed && out.size() > 1 && (out.front() - out.back()).SqrLength() < 1e-4f) {
    out.pop_back();
    if (colors) outC.pop_back();
  }
  p = std::move(out);
  if (colors) *colors = std::move(outC);
}

// The extents that turn a point into a gradient position from 0 to 1: the projection range along
// `dir` for linear, the centre and farthest distance for radial.
struct GradientFrame {
  Vec2 dir{0, 1};
  float minProj = 0, maxProj = 1;
  Vec2 center{};
  float maxDist = 1;
};

// Measured on the unmapped outline, so a gradient rotates and scales with its shape. The centre is
// that of the bounding box, not the average of the points, so an uneven spread of points does not
// shift it.
GradientFrame FrameFor(const Paint& paint, const std::vector<Vec2>& local) {
  GradientFrame g;
  if (paint.gradient == GradientKind::None || local.empty()) return g;
  g.dir = {std::cos(paint.angleDegrees * kDeg2Rad), std::sin(paint.angleDegrees * kDeg2Rad)};
  g.minProj = 1e30f;
  g.maxProj = -1e30f;
  Vec2 lo = local[0], hi = local[0];
  for (Vec2 p : local) {
    float d = Vec2::Dot(p, g.dir);
    g.minProj = std::min(g.minProj, d);
    g.maxProj = std::max(g.maxProj, d);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  g.center = (lo + hi) * 0.5f;
  g.maxDist = 0;
  for (Vec2 p : local) g.maxDist = std::max(g.maxDist, Vec2::Distance(p, g.center));
  return g;
}

// A linear fill at 90 degrees over y 2 to 6 puts a point at y 3 at t = (3 - 2) / 4 = 0.25. A shape
// with no extent uses t = 0, which avoids dividing by zero and gives the first colour.
Color ColorAt(const Paint& paint, const GradientFrame& g, Vec2 p) {
  switch (paint.gradient) {
    case GradientKind::None:
      return paint.color;
    case GradientKind::Linear: {
      float span = g.maxProj - g.minProj;
      float t = span > 1e-6f ? (Vec2::Dot(p, g.dir) - g.minProj) / span : 0.f;
      return Color::Lerp(paint.color, paint.color2, math::Clamp01(t));
    }
    case GradientKind::Radial: {
      float t = g.maxDist > 1e-6f ? Vec2::Distance(p, g.center) / g.maxDist : 0.f;
      return Color::Lerp(paint.color, paint.color2, math::Clamp01(t));
    }
  }
  return paint.color;
}

// The point is outside only if it lies on different sides of two edges, so either winding works.
// Points exactly on an edge count as inside, and so a vertex touching a candidate ear blocks it in
// EarClip.
bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  float d1 = Vec2::Cross(b - a, p - a), d2 = Vec2::Cross(c - b, p - b), d3 = Vec2::Cross(a - c, p - c);
  bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// Triangle index triples of a simple polygon by ear clipping; a fan when no ear is found.
std::vector<int> EarClip(const std::vector<Vec2>& p) {
  std::vector<int> out;
  int n = static_cast<int>(p.size());
  std::vector<int> idx(n);
  for (int i = 0; i < n; ++i) idx[i] = i;
  // Lets the corner test below treat both windings alike: a positive product marks a convex
  // corner.
  float orient = SignedArea(p) >= 0 ? 1.f : -1.f;
  int guard = 0;
  while (idx.size() > 3 && guard++ < n * n) {
    bool clipped = false;
    int m = static_cast<int>(idx.size());
    for (int i = 0; i < m; ++i) {
      int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
      Vec2 a = p[ia], b = p[ib], c = p[ic];
      if (Vec2::Cross(b - a, c - b) * orient <= 0) continue;  // reflex or flat
      bool inside = false;
      // Another remaining vertex inside the candidate means the cut would cover area outside the
      // polygon.
      for (int j : idx)
        if (j != ia && j != ib && j != ic && PointInTriangle(p[j], a, b, c)) {
          inside = true;
          break;
        }
      if (inside) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) break;
  }
  // After normal clipping three indices are left and this adds the last triangle, so a quad gives
  // one ear plus one triangle. If clipping stopped early, the fan covers whatever remains.
  for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
  return out;
}

}  // namespace

// The transform and alpha stacks start with one neutral entry and their pops leave the last one in
// place, so back() is valid throughout the class. The clip stack may be empty, meaning no clip.
Painter::Painter(SDL_Renderer* renderer, TextCache* text)
    : renderer_(renderer), text_(text), transforms_{Affine2{}}, alphas_{1.f} {
  vertices_.reserve(4096);
  indices_.reserve(8192);
}

// Sends what is still batched, so a non-null renderer must still be alive when the painter is
// destroyed.
Painter::~Painter() { Flush(); }

void Painter::ResetTransform(const Affine2& m) { transforms_.assign(1, m); }

// The local map applies first. With a current scale of 100 and a local shift of (2,0), the point
// (1,0) becomes (3,0) and then (300,0).
void Painter::PushTransform(const Affine2& local) { transforms_.push_back(transforms_.back() * local); }

void Painter::PopTransform() {
  if (transforms_.size() > 1) transforms_.pop_back();
}

// The root of the determinant's size: axes scaled by 100 and 25 give sqrt(2500) = 50. The absolute
// value is needed because a y flip makes the determinant negative.
float Painter::PixelsPerUnit() const {
  const Affine2& m = transforms_.back();
  return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

void Painter::PushClipPixels(SDL_Rect r) {
  // Geometry batched so far belongs to the old clip and must be sent before it changes.
  Flush();
  if (!clips_.empty()) {
    SDL_Rect out;
    // Rects that do not overlap are stored as a zero rect, which ClipIsEmpty reports until the
    // matching pop.
    if (!SDL_IntersectRect(&r, &clips_.back(), &out)) out = {0, 0, 0, 0};
    r = out;
  }
  if (r.w < 0) r.w = 0;
  if (r.h < 0) r.h = 0;
  // Each entry is already intersected with those below it, so the top alone is the effective clip
  // and a pop needs no recalculation.
  clips_.push_back(r);
  ApplyClip();
}

void Painter::PushClipRect(const Rect& lr) {
  const Affine2& m = Transform();
  Vec2 c[4] = {m.Apply({lr.x, lr.y}), m.Apply({lr.x + lr.width, lr.y}),
               m.Apply({lr.x + lr.width, lr.y + lr.height}), m.Apply({lr.x, lr.y + lr.height})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // All four corners are compared because a y flip or rotation changes which of them is lowest or
  // leftmost.
  for (Vec2 p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // Both edges are rounded and the size is their difference, so rects that share an edge share a
  // pixel boundary. Edges 10.4 and 20.6 become 10 and 21, width 11. Using floor keeps the rounding
  // consistent for negative coordinates, where a plain cast would go toward zero.
  int ix = int(std::floor(x0 + 0.5f)), iy = int(std::floor(y0 + 0.5f));
  PushClipPixels({ix, iy, int(std::floor(x1 + 0.5f)) - ix, int(std::floor(y1 + 0.5f)) - iy});
}

void Painter::PopClip() {
  if (clips_.empty()) return;
  Flush();
  clips_.pop_back();
  ApplyClip();
}

bool Painter::ClipIsEmpty() const {
  return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
}

// An empty clip is not handed to SDL; the previous one stays set, and drawing is held back by the
// ClipIsEmpty checks in Flush and the draw methods.
void Painter::ApplyClip() {
  if (!renderer_) return;
  if (clips_.empty())
    SDL_RenderSetClipRect(renderer_, nullptr);
  else if (!ClipIsEmpty())
    SDL_RenderSetClipRect(renderer_, &clips_.back());
}

// Stores the product, so 0.5 inside 0.5 gives 0.25 and a pop restores the earlier value exactly.
void Painter::PushAlpha(float alpha) { alphas_.push_back(alphas_.back() * math::Clamp01(alpha)); }

void Painter::PopAlpha() {
  if (alphas_.size() > 1) alphas_.pop_back();
}

// Apply this once per colour. Helpers that call it, such as FillPixelDisc through
// FillPixelsConvex, must be given the unshaded colour or the stack's alpha counts twice.
Color Painter::Shade(Color c) const { return c.WithAlpha(math::Clamp01(c.a * alphas_.back())); }

// Expects target pixels and a shaded colour. Channels are clamped before conversion, so values
// above 1 saturate instead of wrapping; 0.5 becomes 128.
void Painter::AddVertex(Vec2 p, Color c) {
  auto u8 = [](float v) { return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255.f)); };
  SDL_Vertex v;
  v.position = {p.x, p.y};
  v.color = {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
  v.tex_coord = {0, 0};
  vertices_.push_back(v);
}

// Indices are positions in the whole batch, so callers read VertexCount() before adding their
// vertices and offset from that base.
void Painter::AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }

void Painter::Flush() {
  if (!vertices_.empty() && renderer_ && !ClipIsEmpty())
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), VertexCount(), indices_.data(),
                       static_cast<int>(indices_.size()));
  // Cleared even when nothing was sent; otherwise geometry batched under an empty clip would
  // appear after the clip is popped.
  vertices_.clear();
  indices_.clear();
}

int Painter::SegmentsFor(float radiusUnits, float sweepDegrees) const {
  float r = std::max(radiusUnits * PixelsPerUnit(), 0.5f);
  // A chord spanning twice this angle strays from the arc by r * (1 - cos(step)). So a circle
  // needs pi / step segments: at 50 px, step is about 0.1266 and the count 25, and a 90 degree
  // sweep takes ceil(6.25) = 7.
  float step = std::acos(std::clamp(1.f - 0.4f / r, -1.f, 1.f));  // 0.4 px chord error
  int full = step > 1e-4f ? int(std::ceil(kPi / step)) : 128;
  full = std::clamp(full, 8, 128);
  return std::max(2, int(std::ceil(full * std::fabs(sweepDegrees) / 360.f)));
}

// Each corner gets seg + 1 points, so `hint` counts segments per corner here but points for the
// whole outline in EllipsePoints. The radius is limited to half the shorter side, where
// neighbouring arcs meet and may repeat a point; FillShape and StrokePolyline drop such repeats.
std::vector<Vec2> Painter::RoundedRectPoints(const Rect& r, float cr, int hint) const {
  cr = std::clamp(cr, 0.f, std::min(r.width, r.height) * 0.5f);
  std::vector<Vec2> out;
  if (cr <= 1e-5f)
    return {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  int seg = hint > 0 ? hint : SegmentsFor(cr, 90);
  // Bottom right first, then counter-clockwise, matching the arcs below, which start at -90, 0, 90
  // and 180 degrees.
  Vec2 centers[4] = {{r.x + r.width - cr, r.y + cr},
                     {r.x + r.width - cr, r.y + r.height - cr},
                     {r.x + cr, r.y + r.height - cr},
                     {r.x + cr, r.y + cr}};
  for (int k = 0; k < 4; ++k) {
    float a0 = -90.f + 90.f * k;
    for (int i = 0; i <= seg; ++i) {
      float a = (a0 + 90.f * i / seg) * kDeg2Rad;
      out.push_back(centers[k] + Vec2{std::cos(a), std::sin(a)} * cr);
    }
  }
  return out;
}

// The larger radius sets the count, so the longer axis stays smooth. The last point stops one step
// short of the first, leaving the outline to close by wrapping.
std::vector<Vec2> Painter::EllipsePoints(Vec2 c, Vec2 radii, int hint) const {
  int n = hint > 0 ? hint : SegmentsFor(std::max(radii.x, radii.y));
  std::vector<Vec2> out(n);
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * i / n;
    out[i] = c + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y};
  }
  return out;
}

// Draws a fan from `center` to an inset ring, then a skirt fading to zero alpha. The ring is in
// pixels, and every edge must be visible from the centre for the fan to be correct.
void Painter::FillPixelsConvex(std::vector<PixelVertex>& ring, Color centerColor, Vec2 center) {
  int n = static_cast<int>(ring.size());
  if (n < 3) return;
  std::vector<Vec2> pts(n);
  for (int i = 0; i < n; ++i) pts[i] = ring[i].p;
  float orient = SignedArea(pts) >= 0 ? 1.f : -1.f;
  // The ramp straddles the outline, half inside and half outside, so the shape keeps its apparent
  // size at any feather.
  float h = feather_ * 0.5f;
  int base = VertexCount();
  AddVertex(center, Shade(centerColor));
  for (int i = 0; i < n; ++i) {
    Vec2 n1 = EdgeNormal(pts[(i + n - 1) % n], pts[i], orient);
    Vec2 n2 = EdgeNormal(pts[i], pts[(i + 1) % n], orient);
    // The limit stops a very sharp corner from throwing its ramp out as a long spike.
    Vec2 off = Miter(n1, n2, 3.f);
    Color c = Shade(ring[i].c);
    AddVertex(pts[i] - off * h, c);
    // Same colour with zero alpha, so the edge fades without shifting toward another hue.
    AddVertex(pts[i] + off * h, c.WithAlpha(0));
  }
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    // The centre sits at base, followed by inner/outer pairs: point 0 uses base+1 and base+2,
    // point 1 uses base+3 and base+4.
    int in_i = base + 1 + 2 * i, out_i = in_i + 1, in_j = base + 1 + 2 * j, out_j = in_j + 1;
    AddTriangle(base, in_i, in_j);
    AddTriangle(in_i, out_i, out_j);
    AddTriangle(in_i, out_j, in_j);
  }
}

// Keeps the outline itself fully coloured and puts the whole ramp outside it, so the result looks
// about half a feather larger than with FillPixelsConvex.
void Painter::FillPixelsConcave(const std::vector<PixelVertex>& ring) {
  int n = static_cast<int>(ring.size());
  if (n < 3) return;
  std::vector<Vec2> pts(n);
  for (int i = 0; i < n; ++i) pts[i] = ring[i].p;
  float orient = SignedArea(pts) >= 0 ? 1.f : -1.f;
  int base = VertexCount();
  for (int i = 0; i < n; ++i) AddVertex(pts[i], Shade(ring[i].c));
  for (int i = 0; i < n; ++i) {
    Vec2 n1 = EdgeNormal(pts[(i + n - 1) % n], pts[i], orient);
    Vec2 n2 = EdgeNormal(pts[i], pts[(i + 1) % n], orient);
    AddVertex(pts[i] + Miter(n1, n2, 3.f) * feather_, Shade(ring[i].c).WithAlpha(0));
  }
  // EarClip returns positions in `pts`, and the first n vertices were added in that order, so
  // adding base is enough. The faded ring follows at base + n.
  for (int t : EarClip(pts)) indices_.push_back(base + t);
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    AddTriangle(base + i, base + n + i, base + n + j);
    AddTriangle(base + i, base + n + j, base + j);
  }
}

// Colours are worked out per outline point in local units and the triangles blend between them.
// `convex` must be true only for outlines a fan from the centre can fill.
void Painter::FillShape(const std::vector<Vec2>& local, const Paint& paint, bool convex) {
  if (local.size() < 3 || ClipIsEmpty()) return;
  const Affine2& m = Transform();
  GradientFrame g = FrameFor(paint, local);
  std::vector<PixelVertex> ring;
  ring.reserve(local.size());
  Vec2 centroidLocal{};
  for (Vec2 p : local) {
    ring.push_back({m.Apply(p), ColorAt(paint, g, p)});
    centroidLocal += p;
  }
  centroidLocal = centroidLocal / float(local.size());
  // Drop points that land on the same pixel spot; they break the edge normals.
  std::vector<PixelVertex> clean;
  // The limit is 0.01 pixel, so only practically coincident points go, not all that share a pixel.
  for (auto& v : ring)
    if (clean.empty() || (v.p - clean.back().p).SqrLength() > 1e-4f) clean.push_back(v);
  while (clean.size() > 1 && (clean.front().p - clean.back().p).SqrLength() <= 1e-4f) clean.pop_back();
  if (clean.size() < 3) return;
  if (convex) {
    // A radial fill needs its middle vertex where t is 0, or the inner colour would never appear,
    // since outline points carry only colours nearer the outer end.
    Vec2 center = paint.gradient == GradientKind::Radial ? g.center : centroidLocal;
    FillPixelsConvex(clean, ColorAt(paint, g, center), m.Apply(center));
  } else {
    FillPixelsConcave(clean);
  }
}

void Painter::FillRect(const Rect& r, const Paint& paint) {
  FillShape({{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}}, paint,
            true);
}

void Painter::FillRoundedRect(const Rect& r, float cornerRadius, const Paint& paint) {
  FillShape(RoundedRectPoints(r, cornerRadius), paint, true);
}

void Painter::FillCircle(Vec2 c, float radius, const Paint& paint) {
  FillEllipse(c, {radius, radius}, paint);
}

void Painter::FillEllipse(Vec2 c, Vec2 radii, const Paint& paint) {
  if (radii.x <= 0 || radii.y <= 0) return;
  FillShape(EllipsePoints(c, radii), paint, true);
}

// Half the shorter side as radius: a 4 by 1 rect gets ends of radius 0.5, and a square becomes a
// circle.
void Painter::FillCapsule(const Rect& r, const Paint& paint) {
  FillShape(RoundedRectPoints(r, std::min(r.width, r.height) * 0.5f), paint, true);
}

void Painter::FillPolygon(std::span<const Vec2> points, const Paint& paint) {
  std::vector<Vec2> local(points.begin(), points.end());
  // Must come before IsConvex: a corner given twice has a zero-length edge in both of its turn
  // tests, so a reflex corner would be skipped and the polygon taken for convex.
  RemoveDuplicates(local, nullptr, true);
  FillShape(local, paint, IsConvex(local));
}

void Painter::FillRing(Vec2 c, float outerR, float innerR, const Paint& paint, float start, float sweep) {
  if (outerR <= 0 || ClipIsEmpty()) return;
  innerR = std::clamp(innerR, 0.f, outerR);
  sweep = std::clamp(sweep, -360.f, 360.f);
  bool full = std::fabs(sweep) >= 359.999f;
  int n = SegmentsFor(outerR, sweep);
  const Affine2& m = Transform();
  GradientFrame g;
  // The extent is the full outer square even for a partial arc, so a linear gradient does not
  // shift as the sweep changes.
  if (paint.gradient != GradientKind::None)
    g = FrameFor(paint, {c + Vec2{-outerR, -outerR}, c + Vec2{outerR, outerR}, c + Vec2{-outerR, outerR},
                         c + Vec2{outerR, -outerR}});
  // Replaces the frame's farthest distance, which would reach the square's corners. Radial t is
  // then distance over outer radius, so an inner radius of 3 in 4 starts at 0.75, not 0.
  g.center = c;
  g.maxDist = outerR;
  float h = feather_ * 0.5f;
  int base = VertexCount();
  // A full ring reuses its first spoke to close, while an arc needs one more spoke than segments.
  int count = full ? n : n + 1;
  for (int i = 0; i < count; ++i) {
    float a = (start + sweep * i / n) * kDeg2Rad;
    Vec2 u{std::cos(a), std::sin(a)};
    Vec2 lo = c + u * innerR, hi = c + u * outerR;
    Vec2 plo = m.Apply(lo), phi = m.Apply(hi);
    Vec2 d = (phi - plo).Normalized();
    // With equal radii both points coincide and give no direction, so the mapped spoke direction
    // is used.
    if (d.SqrLength() < 0.5f) d = m.ApplyVector(u).Normalized();
    Color co = Shade(ColorAt(paint, g, hi)), ci = Shade(ColorAt(paint, g, lo));
    AddVertex(phi + d * h, co.WithAlpha(0));
    AddVertex(phi - d * h, co);
    AddVertex(plo + d * h, ci);
    // With no hole the innermost vertex stays opaque, otherwise a faint dot would show at the
    // centre.
    AddVertex(plo - d * h, innerR > 0 ? ci.WithAlpha(0) : ci);
  }
  for (int i = 0; i < n; ++i) {
    int a = base + 4 * i, b = base + 4 * ((i + 1) % count);
    // Each spoke has four vertices, so three quads join neighbours: outer ramp, solid band, inner
    // ramp.
    for (int k = 0; k < 3; ++k) {
      AddTriangle(a + k, a + k + 1, b + k + 1);
      AddTriangle(a + k, b + k + 1, b + k);
    }
  }
}

// Works directly in pixels, with a finer tolerance of 0.25 px: radius 10 gives 15 points. The
// colour is passed on unshaded.
void Painter::FillPixelDisc(Vec2 center, float radius, Color color) {
  if (radius <= 0.05f) return;
  float step = std::acos(std::clamp(1.f - 0.25f / std::max(radius, 0.5f), -1.f, 1.f));
  int n = std::clamp(int(std::ceil(kPi / std::max(step, 1e-3f))), 8, 96);
  std::vector<PixelVertex> ring(n);
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * i / n;
    ring[i] = {center + Vec2{std::cos(a), std::sin(a)} * radius, color};
  }
  FillPixelsConvex(ring, color, center);
}

// Lays four vertices across the path at each point (faded, solid, solid, faded) and joins them
// into three strips. Points, half widths and colours are parallel lists, and neighbouring points
// must not coincide or their edge has no normal.
void Painter::StrokePixels(const std::vector<Vec2>& pts, const std::vector<float>& hws,
                           const std::vector<Color>& colors, bool closed, bool roundCaps) {
  int n = static_cast<int>(pts.size());
  if (n < 2) return;
  float orient = 1.f;
  if (closed) orient = SignedArea(pts) >= 0 ? 1.f : -1.f;
  float f = feather_, h = f * 0.5f;
  int base = VertexCount();
  std::vector<int> sharp;
  for (int i = 0; i < n; ++i) {
    Vec2 off;
    bool clamped = false;
    bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
    Vec2 n1 = hasPrev ? EdgeNormal(pts[(i + n - 1) % n], pts[i], orient) : Vec2{};
    Vec2 n2 = hasNext ? EdgeNormal(pts[i], pts[(i + 1) % n], orient) : Vec2{};
    if (hasPrev && hasNext)
      off = Miter(n1, n2, closed ? 4.f : 2.f, &clamped);
    else
      off = hasPrev ? n1 : n2;
    // On an open path the miter is cut at 2, which happens when the turn exceeds 120 degrees; a
    // disc added later rounds off the shortened corner.
    if (clamped && !closed) sharp.push_back(i);
    float hw = std::max(hws[i], 0.f);
    float inner = std::max(hw - h, 0.f), outer = hw + h;
    // Thinner than the ramp: keep the ramp, fade the colour by the coverage instead.
    Color c = Shade(colors[i]);
    // With feather 1, a half width of 0.25 against h = 0.5 halves the alpha. A feather of 0 cannot
    // divide by zero here, because hw is never below 0.
    if (hw < h) c.a *= hw / h;
    AddVertex(pts[i] + off * outer, c.WithAlpha(0));
    AddVertex(pts[i] + off * inner, c);
    AddVertex(pts[i] - off * inner, c);
    AddVertex(pts[i] - off * outer, c.WithAlpha(0));
  }
  int segs = closed ? n : n - 1;
  for (int i = 0; i < segs; ++i) {
    int a = base + 4 * i, b = base + 4 * ((i + 1) % n);
    for (int k = 0; k < 3; ++k) {
      AddTriangle(a + k, a + k + 1, b + k + 1);
      AddTriangle(a + k, b + k + 1, b + k);
    }
  }
  for (int i : sharp) FillPixelDisc(pts[i], hws[i], colors[i]);
  if (!closed && roundCaps) {
    FillPixelDisc(pts[0], hws[0], colors[0]);
    FillPixelDisc(pts[n - 1], hws[n - 1], colors[n - 1]);
  }
}

void Painter::StrokePolyline(std::span<const Vec2> points, float width, Color color, bool closed,
                             bool roundCaps) {
  if (points.size() < 2 || width <= 0 || ClipIsEmpty()) return;
  std::vector<Vec2> px;
  // Mapping to pixels before offsetting keeps the line evenly thick even when the axes are scaled
  // differently.
  for (Vec2 p : points) px.push_back(Transform().Apply(p));
  RemoveDuplicates(px, nullptr, closed);
  // A path that shrinks to one spot still shows as a dot if it has round caps.
  if (px.size() < 2) {
    if (roundCaps && !px.empty()) FillPixelDisc(px[0], width * PixelsPerUnit() * 0.5f, color);
    return;
  }
  float hw = width * PixelsPerUnit() * 0.5f;
  // Two points enclose nothing, so they are stroked as an open line even when `closed` is set.
  StrokePixels(px, std::vector<float>(px.size(), hw), std::vector<Color>(px.size(), color),
               closed && px.size() > 2, roundCaps);
}

void Painter::StrokePolylineVarying(std::span<const Vec2> points, std::span<const float> widths,
                                    std::span<const Color> colors) {
  if (points.size() < 2 || widths.size() != points.size() || colors.size() != points.size() || ClipIsEmpty())
    return;
  float ppu = PixelsPerUnit();
  std::vector<Vec2> px;
  std::vector<float> hw;
  std::vector<Color> cs;
  for (size_t i = 0; i < points.size(); ++i) {
    Vec2 p = Transform().Apply(points[i]);
    // Skipping here, rather than through RemoveDuplicates, keeps widths and colours matched to the
    // points that remain.
    if (!px.empty() && (p - px.back()).SqrLength() < 1e-4f) continue;
    px.push_back(p);
    hw.push_back(widths[i] * ppu * 0.5f);
    cs.push_back(colors[i]);
  }
  StrokePixels(px, hw, cs, false, false);
}

void Painter::StrokeClosed(const std::vector<Vec2>& local, float width, Color color) {
  StrokePolyline(local, width, color, true, false);
}

// Radius 0 yields four plain corners, whose miter of 1.414 is under the closed limit of 4, so they
// stay sharp.
void Painter::StrokeRect(const Rect& r, float width, Color color) { StrokeRoundedRect(r, 0, width, color); }

void Painter::StrokeRoundedRect(const Rect& r, float cr, float width, Color color) {
  StrokeClosed(RoundedRectPoints(r, cr), width, color);
}

void Painter::StrokeCircle(Vec2 c, float radius, float width, Color color) {
  StrokeEllipse(c, {radius, radius}, width, color);
}

void Painter::StrokeEllipse(Vec2 c, Vec2 radii, float width, Color color) {
  if (radii.x <= 0 || radii.y <= 0) return;
  StrokeClosed(EllipsePoints(c, radii), width, color);
}

void Painter::StrokeCapsule(const Rect& r, float width, Color color) {
  StrokeClosed(RoundedRectPoints(r, std::min(r.width, r.height) * 0.5f), width, color);
}

void Painter::StrokePolygon(std::span<const Vec2> points, float width, Color color) {
  StrokeClosed(std::vector<Vec2>(points.begin(), points.end()), width, color);
}

// Measures at the quantised pixel size DrawText rasterises at, then scales back, so both must keep
// the same arithmetic for measured and drawn blocks to agree. Outlines add nothing to the result.
Vec2 Painter::MeasureText(std::string_view text, const TextStyle& style) {
  if (!text_ || text.empty()) return {};
  float ppu = PixelsPerUnit();
  if (ppu <= 0) return {};
  int q = TextCache::QuantizeSize(style.fontSize * ppu);
  // Units per texture pixel: a 0.5 unit font rasterised at 50 gives 0.01.
  float k = style.fontSize / q;
  auto lines = RichText::Parse(text, style.color, style.richText);
  float skip = text_->LineSkip(style.bold, q) * style.lineSpacing;
  float maxW = 0;
  for (auto& line : lines) {
    float w = 0;
    for (auto& s : line.spans) w += text_->MeasureWidth(style.bold, q, s.text);
    maxW = std::max(maxW, w);
  }
  return {maxW * k, skip * lines.size() * k};
}

void Painter::DrawText(std::string_view text, Vec2 anchor, const TextStyle& style) {
  if (!text_ || text.empty() || ClipIsEmpty()) return;
  float ppu = PixelsPerUnit();
  // Text under one pixel high is skipped; MeasureText still reports a size for it.
  if (style.fontSize * ppu < 1.f) return;
  int q = TextCache::QuantizeSize(style.fontSize * ppu);
  float k = style.fontSize / q;  // units per texture pixel
  auto lines = RichText::Parse(text, style.color, style.richText);
  float skip = text_->LineSkip(style.bold, q) * style.lineSpacing;
  float blockH = skip * lines.size() * k;
  // Units are y-up, so the block's top lies above a middle or bottom anchor and lines step
  // downward from it.
  float top = anchor.y;
  if (style.vAlign == TextVAlign::Middle)
    top += blockH * 0.5f;
  else if (style.vAlign == TextVAlign::Bottom)
    top += blockH;
  // A requested outline is at least one texture pixel: width 0.002 at k = 0.01 rounds to 0 and is
  // raised to 1.
  int outlinePx = style.outlineWidth > 0 ? std::max(1, int(std::lround(style.outlineWidth / k))) : 0;
  Color outline = style.outlineColor;
  // Fades the outline along with the text's base colour.
  outline.a *= style.color.a;
  // The quads below go straight to SDL, so shapes drawn earlier must be sent now to end up
  // underneath.
  Flush();
  const Affine2& m = Transform();
  auto quad = [&](SDL_Texture* tex, float x0, float y0, float x1, float y1, Color c) {
    c = Shade(c);
    if (c.a <= 0.f) return;
    auto u8 = [](float v) { return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255.f)); };
    SDL_Color sc{u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
    // Corners run from the top left to match the texture coordinates, whose v grows downward while
    // units grow upward; y0 is therefore the upper edge.
    Vec2 p[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
    SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, sc, uv[i]};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
  };
  for (size_t li = 0; li < lines.size(); ++li) {
    auto& line = lines[li];
    float w = 0;
    std::vector<int> widths;
    for (auto& s : line.spans) {
      widths.push_back(text_->MeasureWidth(style.bold, q, s.text));
      w += widths.back();
    }
    float x = anchor.x;
    if (style.align == TextAlign::Center)
      x -= w * k * 0.5f;
    else if (style.align == TextAlign::Right)
      x -= w * k;
    float lineTop = top - li * skip * k;
    for (size_t si = 0; si < line.spans.size(); ++si) {
      const auto* e = text_->Get(style.bold, q, outlinePx, line.spans[si].text);
      if (e) {
        // The texture carries outline padding, so the quad moves left and up by that much and the
        // letters stay where they would be without an outline.
        float o = e->outlinePx * k;
        float x0 = x - o, y0 = lineTop + o, x1 = x0 + e->width * k, y1 = y0 - e->height * k;
        if (e->outline) quad(e->outline, x0, y0, x1, y1, outline);
        quad(e->fill, x0, y0, x1, y1, line.spans[si].color);
      }
      // Advances by the measured width, not the texture's, so padding does not push spans apart,
      // and a span without a texture still takes its space.
      x += widths[si] * k;
    }
  }
}

// Only picks the anchor; the text is neither wrapped nor clipped to the rect.
void Painter::DrawTextInRect(std::string_view text, const Rect& r, const TextStyle& style) {
  Vec2 a{r.x, r.y};
  if (style.align == TextAlign::Center)
    a.x += r.width * 0.5f;
  else if (style.align == TextAlign::Right)
    a.x += r.width;
  if (style.vAlign == TextVAlign::Top)
    a.y += r.height;
  else if (style.vAlign == TextVAlign::Middle)
    a.y += r.height * 0.5f;
  DrawText(text, a, style);
}

}  // namespace engine
