#pragma once
// The drawing API of the game: anti-aliased vector shapes, gradients, strokes and text on an
// SDL renderer, under a transform stack (units -> target pixels), a clip stack and an alpha
// stack. World renderers and UI widgets draw only through it. Units are always y-up.
#include <SDL.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/PaintStyle.h"

namespace engine {

class TextCache;

class Painter {
 public:
  // `text` may be null (text calls then draw nothing); it outlives the painter.
  Painter(SDL_Renderer* renderer, TextCache* text);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // --- state ---
  // Current map from units to target pixels (SDL pixels, y down).
  const Affine2& Transform() const { return transforms_.back(); }
  // Replaces the whole stack with one base map (a camera's view, the screen).
  void ResetTransform(const Affine2& unitsToPixels);
  // Composes `local` under the current map (current * local).
  void PushTransform(const Affine2& local);
  void PopTransform();
  // Target pixels per unit of the current map (geometric mean of the axes).
  float PixelsPerUnit() const;

  // Clips to the pixel bounding box of `localRect` (current units), intersected with the current
  // clip. Rotated rects clip by their bounding box.
  void PushClipRect(const Rect& localRect);
  // Clip in target pixels (x, y top-left), intersected with the current clip.
  void PushClipPixels(SDL_Rect pixels);
  void PopClip();
  // Empty clip: everything until the matching PopClip draws nothing.
  bool ClipIsEmpty() const;

  // Multiplies every colour's alpha until the matching PopAlpha.
  void PushAlpha(float alpha);
  void PopAlpha();
  float Alpha() const { return alphas_.back(); }

  // Width in pixels of the anti-aliasing ramp (1 by default); larger values soften (shadows).
  void SetFeather(float pixels) { feather_ = pixels; }
  float Feather() const { return feather_; }

  // --- fills (current units) ---
  void FillRect(const Rect& r, const Paint& paint);
  void FillRoundedRect(const Rect& r, float cornerRadius, const Paint& paint);
  void FillCircle(Vec2 center, float radius, const Paint& paint);
  void FillEllipse(Vec2 center, Vec2 radii, const Paint& paint);
  // A stadium: the rect with fully rounded ends on its longer axis.
  void FillCapsule(const Rect& r, const Paint& paint);
  // Convex or simple concave (ear clipping), either winding.
  void FillPolygon(std::span<const Vec2> points, const Paint& paint);
  // Annulus or arc band between the radii; angles in degrees counter-clockwise from +x.
  void FillRing(Vec2 center, float outerRadius, float innerRadius, const Paint& paint, float startDegrees = 0,
                float sweepDegrees = 360);

  // --- strokes (width in current units, centred on the path) ---
  void StrokePolyline(std::span<const Vec2> points, float width, Color color, bool closed = false,
                      bool roundCaps = true);
  // Per-point widths and colours (trails); both lists match `points` in size.
  void StrokePolylineVarying(std::span<const Vec2> points, std::span<const float> widths,
                             std::span<const Color> colors);
  void StrokeRect(const Rect& r, float width, Color color);
  void StrokeRoundedRect(const Rect& r, float cornerRadius, float width, Color color);
  void StrokeCircle(Vec2 center, float radius, float width, Color color);
  void StrokeEllipse(Vec2 center, Vec2 radii, float width, Color color);
  void StrokeCapsule(const Rect& r, float width, Color color);
  void StrokePolygon(std::span<const Vec2> points, float width, Color color);

  // --- text ---
  void DrawText(std::string_view text, Vec2 anchor, const TextStyle& style);
  // Anchor taken from the rect's edges by the style's alignments.
  void DrawTextInRect(std::string_view text, const Rect& r, const TextStyle& style);
  // Block size (width, height) in current units; tags do not count.
  Vec2 MeasureText(std::string_view text, const TextStyle& style);

  // Sends batched geometry to the renderer; called before clip changes and at the end.
  void Flush();

  // Outline points of the basic shapes (current units, counter-clockwise); `segmentsHint` 0 picks
  // a count from the on-screen size. Used by renderers for bounds and masks, and by tests.
  std::vector<Vec2> RoundedRectPoints(const Rect& r, float cornerRadius, int segmentsHint = 0) const;
  std::vector<Vec2> EllipsePoints(Vec2 center, Vec2 radii, int segmentsHint = 0) const;

  SDL_Renderer* Sdl() const { return renderer_; }

 private:
  struct PixelVertex {
    Vec2 p;
    Color c;
  };
  void FillPixelsConvex(std::vector<PixelVertex>& ring, Color centerColor, Vec2 center);
  void FillPixelsConcave(const std::vector<PixelVertex>& ring);
  void StrokePixels(const std::vector<Vec2>& pts, const std::vector<float>& halfWidths,
                    const std::vector<Color>& colors, bool closed, bool roundCaps);
  void FillPixelDisc(Vec2 center, float radius, Color color);
  void FillShape(const std::vector<Vec2>& local, const Paint& paint, bool convex);
  void StrokeClosed(const std::vector<Vec2>& local, float width, Color color);
  int SegmentsFor(float radiusUnits, float sweepDegrees = 360) const;
  Color Shade(Color c) const;
  void AddVertex(Vec2 p, Color c);
  void AddTriangle(int a, int b, int c);
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  void ApplyClip();

  SDL_Renderer* renderer_;
  TextCache* text_;
  std::vector<Affine2> transforms_;
  std::vector<SDL_Rect> clips_;  // empty: no clip
  std::vector<float> alphas_;
  float feather_ = 1.f;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
