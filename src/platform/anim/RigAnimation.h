#pragma once
// One named animation of a skeleton rig: per-bone rotate/translate/scale timelines (relative to
// the setup pose), per-slot colour and attachment timelines, and timed events. AnimationState
// applies it to a Skeleton; SkeletonData owns it.
//
// File: {"duration": s (default: last key), "bones": {"<bone>": {"rotate": [{"time", "value",
//   "curve"}], "translate": [{"time", "x", "y", "curve"}], "scale": [{"time", "x", "y"}]}},
//   "slots": {"<slot>": {"color": [{"time", "color"}], "attachment": [{"time", "name"}]}},
//   "events": [{"time", "name", "int", "float", "string"}]}
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/KeyTrack.h"

namespace engine {

class AnimJson;
class Skeleton;
class SkeletonData;

struct RigEvent {
  float time = 0;  // seconds into the animation
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct BoneTimeline {
  int bone = 0;
  KeyTrack<float> rotate;    // degrees added to the setup rotation
  KeyTrack<Vec2> translate;  // added to the setup position
  KeyTrack<Vec2> scale;      // multiplies the setup scale
};

struct SlotTimeline {
  int slot = 0;
  KeyTrack<Color> color;
  KeyTrack<std::string> attachment;  // "" hides the slot
};

class RigAnimation {
 public:
  std::string name;
  float duration = 0;  // seconds
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<RigEvent> events;  // sorted by time

  // Poses `skeleton` at `time` seconds (wrapped when looping, held at the end otherwise), blended
  // over its current pose by `alpha` (1 replaces it).
  void Apply(Skeleton& skeleton, float time, bool loop, float alpha) const;
  // Moves bone values keyed here but not by `next` back toward the setup pose by `alpha`, so a
  // mix into `next` also fades out what only this animation moved.
  void FadeOutUnshared(Skeleton& skeleton, const RigAnimation& next, float alpha) const;
  const BoneTimeline* FindBoneTimeline(int bone) const;
  // The animation-local time for a track time.
  float LocalTime(float trackTime, bool loop) const;

  static RigAnimation FromJson(const nlohmann::json& j, const std::string& name, const SkeletonData& rig,
                               AnimJson& reader);
};

}  // namespace engine
