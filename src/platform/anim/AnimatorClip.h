#pragma once
// A clip of an animator state: keyed properties of the animated object or its children (local
// position x/y, rotation, scale x/y, colour and alpha through ColorTarget/AlphaTarget, active
// flag) and named events. Animator samples it; AnimatorController owns it.
//
// File: {"length": s (default: last key), "loop": bool, "curves": [{"path": "Child/Sub",
//   "property": "position.x"|"position.y"|"rotation"|"scale.x"|"scale.y"|"color"|"alpha"|"active",
//   "keys": [{"time", "value", "curve"}]}], "events": [{"time", "function", "string", "float", "int"}]}
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/KeyTrack.h"

namespace engine {

class AnimJson;
class GameObject;

enum class ClipProperty { PositionX, PositionY, Rotation, ScaleX, ScaleY, Color, Alpha, Active };

struct ClipCurve {
  std::string path;  // "" is the animated object itself
  ClipProperty property = ClipProperty::PositionX;
  KeyTrack<float> values;  // every property but Color
  KeyTrack<Color> colors;
};

struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

class AnimatorClip {
 public:
  std::string name;
  float length = 0;  // seconds
  bool loop = false;
  std::vector<ClipCurve> curves;
  std::vector<AnimationEvent> events;  // sorted by time

  // Writes every keyed property at `time` seconds (already wrapped or clamped) under `root`.
  // Missing child paths and targets are skipped.
  void Sample(GameObject& root, float time) const;

  static AnimatorClip FromJson(const nlohmann::json& j, const std::string& name, AnimJson& reader);
};

}  // namespace engine
