/*
 * Turns the time fraction between two keys into progress, and parses the easing that does so from
 * content. Read enforces what Apply depends on: handle x values within 0..1 keep time from running
 * backwards along the curve, so the search for a fraction has one answer. Handle y values are not
 * limited, so a Bezier may overshoot below 0 or above 1 between keys.
 */
#include "platform/anim/Curve.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimJson.h"

namespace engine {
namespace {
float CubicAt(float p1, float p2, float t) {
  // Endpoints fixed at 0 and 1.
  float u = 1 - t;
  // With p1 = 0, p2 = 1 and t = 0.25 the terms are 0 + 0.140625 + 0.015625 = 0.15625.
  return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}
}  // namespace

float Curve::Apply(float t) const {
  t = std::clamp(t, 0.f, 1.f);
  switch (type) {
    case CurveType::Linear:
      return t;
    case CurveType::Stepped:
      return t >= 1.f ? 1.f : 0.f;
    case CurveType::Bezier: {
      // x(s) is monotonic for handles in 0..1, so bisection finds s with x(s) = t.
      float lo = 0, hi = 1, s = t;
      // The pass limit ends the search even when rounding keeps x from coming within 1e-6 of t.
      for (int i = 0; i < 30; ++i) {
        s = (lo + hi) * 0.5f;
        float x = CubicAt(cx1, cx2, s);
        if (std::fabs(x - t) < 1e-6f) break;
        (x < t ? lo : hi) = s;
      }
      return CubicAt(cy1, cy2, s);
    }
  }
  return t;
}

Curve Curve::Read(const nlohmann::json* value, AnimJson& reader) {
  if (!value || value->is_null()) return Linear();
  if (value->is_string()) {
    std::string name = value->get<std::string>();
    if (name == "linear") return Linear();
    if (name == "stepped") return Stepped();
    reader.Fail("curve", "expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2], got \"" + name + "\"");
  }
  if (value->is_array() && value->size() == 4) {
    float v[4];
    for (size_t i = 0; i < 4; ++i) {
      if (!(*value)[i].is_number()) reader.Fail("curve", "Bezier handles must be numbers");
      v[i] = (*value)[i].get<float>();
    }
    if (v[0] < 0 || v[0] > 1 || v[2] < 0 || v[2] > 1)
      reader.Fail("curve", "Bezier handle x values must lie in 0..1");
    return Bezier(v[0], v[1], v[2], v[3]);
  }
  reader.Fail("curve", "expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2], got " + value->dump());
}

}  // namespace engine
