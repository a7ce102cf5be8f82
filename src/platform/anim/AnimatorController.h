#pragma once
// A state machine read from content/anim/<name>.json: parameters, clips, states and transitions.
// Loaded once per name and shared read-only by every Animator that names it.
//
// File: {"parameters": [{"name", "type": "trigger"|"bool"|"float"|"int", "default"}],
//   "clips": {"<name>": AnimatorClip}, "defaultState": "<state>",
//   "states": [{"name", "clip", "speed", "skeleton": {"animation", "loop"}}],
//   "transitions": [{"from": "<state>"|"Any", "to", "exitTime": normalized, "toSelf": bool,
//   "conditions": [{"trigger": p} | {"bool": p, "value": b} | {"float"|"int": p,
//   "greater"|"less"|"equals": x}]}]}
// A transition without conditions waits for the end of the clip (exit time 1).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimatorClip.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals };

struct AnimatorCondition {
  int parameter = 0;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // -1: any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;   // normalized
  bool toSelf = false;  // an any-state transition may re-enter its target
};

struct AnimatorStateData {
  std::string name;
  int clip = -1;  // -1: no clip
  float speed = 1;
  std::string skeletonAnimation;  // played on track 0 of the object's SkeletonAnimation on entry
  bool skeletonLoop = true;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorClip> clips;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorTransition> transitions;  // checked in file order
  int defaultState = 0;

  int FindState(const std::string& state) const;
  int FindParameter(const std::string& parameter) const;

  // The controller content/anim/<name>.json, read once and kept; null with the error logged.
  static std::shared_ptr<const AnimatorController> Load(const std::string& name);
  // Throws ContentError naming `file` and the key.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& doc, const std::string& file);
  static void ClearCache();
};

}  // namespace engine
