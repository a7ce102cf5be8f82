#pragma once
// How a keyed value moves from one key to the next: straight, held until the next key, or along a
// cubic Bezier easing (x is time, y is progress, both 0..1). Shared by rig timelines and animator clips.
#include <nlohmann/json.hpp>

namespace engine {

class AnimJson;

enum class CurveType { Linear, Stepped, Bezier };

class Curve {
 public:
  CurveType type = CurveType::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;  // Bezier handles

  static Curve Linear() { return {}; }
  static Curve Stepped() { return {CurveType::Stepped}; }
  static Curve Bezier(float x1, float y1, float x2, float y2) { return {CurveType::Bezier, x1, y1, x2, y2}; }
  // Progress 0..1 for the fraction `t` (0..1) of the time between two keys.
  float Apply(float t) const;
  // Reads "linear", "stepped" or [cx1, cy1, cx2, cy2]; a missing value is linear.
  static Curve Read(const nlohmann::json* value, AnimJson& reader);
};

}  // namespace engine
