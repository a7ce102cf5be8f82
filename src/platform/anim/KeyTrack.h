#pragma once
// A value keyed over time: keys sorted by time, each with the curve toward the next key. Before
// the first key the first value holds, after the last key the last value holds. Rig timelines
// and animator clips sample these.
#include <string>
#include <vector>

#include "platform/anim/Curve.h"
#include "platform/engine/Math.h"

namespace engine {

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
inline Color LerpValue(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
// Names (attachments) never blend: the earlier key holds until the next one.
inline std::string LerpValue(const std::string& a, const std::string& b, float t) { return t >= 1 ? b : a; }

template <class T>
class KeyTrack {
 public:
  struct Key {
    float time = 0;  // seconds
    T value{};
    Curve curve;  // toward the next key
  };
  std::vector<Key> keys;

  bool Empty() const { return keys.empty(); }
  float LastTime() const { return keys.empty() ? 0.f : keys.back().time; }

  // Index of the last key at or before `time`, or -1 before the first.
  int KeyIndexAt(float time) const {
    int lo = 0, hi = static_cast<int>(keys.size()) - 1, found = -1;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      if (keys[mid].time <= time) {
        found = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    return found;
  }

  T Sample(float time) const {
    if (keys.empty()) return T{};
    int i = KeyIndexAt(time);
    if (i < 0) return keys.front().value;
    if (i + 1 >= static_cast<int>(keys.size())) return keys.back().value;
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1.f;
    return LerpValue(a.value, b.value, a.curve.Apply(t));
  }
};

}  // namespace engine
