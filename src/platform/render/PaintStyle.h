#pragma once
// Value types that describe how Painter fills shapes and lays out text. Shared by the world
// renderers and by the UI widgets, so both draw with the same vocabulary.
#include "platform/engine/Math.h"

namespace engine {

enum class GradientKind { None = 0, Linear = 1, Radial = 2 };

// A fill: one colour, or a gradient from `color` to `color2`. Linear runs along `angleDegrees`
// (0 = left to right, 90 = bottom to top) over the shape's extent; radial runs from the shape's
// centre (`color`) to its farthest edge point (`color2`).
struct Paint {
  Color color = Color::White();
  Color color2 = Color::White();
  GradientKind gradient = GradientKind::None;
  float angleDegrees = 90;

  static Paint Solid(Color c) { return {.color = c}; }
  static Paint Linear(Color from, Color to, float angleDegrees = 90) {
    return {.color = from, .color2 = to, .gradient = GradientKind::Linear, .angleDegrees = angleDegrees};
  }
  static Paint Radial(Color inner, Color outer) {
    return {.color = inner, .color2 = outer, .gradient = GradientKind::Radial};
  }
  // Same fill with every colour multiplied by `tint`.
  Paint Tinted(Color tint) const {
    Paint p = *this;
    p.color = color * tint;
    p.color2 = color2 * tint;
    return p;
  }
};

enum class TextAlign { Left = 0, Center = 1, Right = 2 };
enum class TextVAlign { Top = 0, Middle = 1, Bottom = 2 };

// Text layout. Sizes are in the painter's current units (world units for world text, canvas
// units for UI). The anchor point given to DrawText is the block's left/centre/right edge and
// its top/middle/bottom edge according to the alignments.
struct TextStyle {
  float fontSize = 0.5f;  // em height
  Color color = Color::White();
  bool bold = true;  // DejaVu Sans Bold, else DejaVu Sans
  TextAlign align = TextAlign::Center;
  TextVAlign vAlign = TextVAlign::Middle;
  float lineSpacing = 1.f;  // multiplier of the font's line height
  float outlineWidth = 0;   // 0: no outline
  Color outlineColor = Color::Black();
  bool richText = true;  // parse <color=#RRGGBB>…</color>
};

}  // namespace engine
