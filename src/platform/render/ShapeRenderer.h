#pragma once
// A vector shape drawn in the object's local units: walls, pins, hazards, icons. A group of
// shapes is simply child objects each with one ShapeRenderer. Colours: fill (or a two-colour
// gradient), optional outline centred on the edge, optional soft drop shadow; all tinted by `color`.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/PaintStyle.h"
#include "platform/render/Renderer.h"

namespace engine {

enum class ShapeKind {
  Rect = 0,
  RoundedRect = 1,
  Circle = 2,
  Ellipse = 3,
  Capsule = 4,
  Polygon = 5,
  Ring = 6,
  Line = 7
};
enum class GradientDirection { Vertical = 0, Horizontal = 1, Radial = 2 };

class ShapeRenderer : public Renderer {
 public:
  ShapeKind kind = ShapeKind::Rect;
  Vec2 size{1, 1};      // Rect, RoundedRect, Ellipse, Capsule (full width, height)
  Vec2 offset{};        // centre in local units
  float radius = 0.5f;  // Circle, Ring (outer)
  float cornerRadius = 0.1f;
  std::vector<Vec2> points;  // Polygon, Line (local units)
  float lineWidth = 0.1f;    // Ring band thickness, Line width
  bool closed = false;       // Line: join the last point to the first
  float startAngle = 0;      // Ring: degrees counter-clockwise from +x
  float arcDegrees = 360;    // Ring: sweep
  Color fillColor = Color::White();
  bool useGradient = false;
  Color gradientColor = Color::White();  // second colour: top, right or outer edge
  GradientDirection gradientDirection = GradientDirection::Vertical;
  Color outlineColor = Color::Black();
  float outlineWidth = 0;  // 0: none
  bool shadow = false;
  Vec2 shadowOffset{0.06f, -0.08f};
  float shadowSoftness = 0.08f;  // world units of blur ramp

  void Draw(Painter& painter) override;
  Rect LocalBounds() const override;

 private:
  void DrawBody(Painter& painter, const Paint& paint, bool withOutline);
  Paint FillPaint() const;
};

}  // namespace engine
