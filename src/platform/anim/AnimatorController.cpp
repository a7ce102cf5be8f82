/*
 * Reads a controller from JSON and resolves the names in it to indexes, so conditions, states and
 * transitions refer to parameters, clips and states by position in the controller's vectors. That
 * fixes the order of parsing: parameters and clips first, then states, then the default state and
 * transitions that point at them. A name that does not resolve fails the load. Load keeps the
 * results in one cache shared by the process, and ClearCache empties it.
 */
#include "platform/anim/AnimatorController.h"

#include <map>

#include "platform/anim/AnimJson.h"
#include "platform/engine/AssetCache.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {
// A function-local static is constructed on first use, so the cache does not depend on the
// initialization order of other globals.
AssetCache<AnimatorController>& Cache() {
  static AssetCache<AnimatorController> cache;
  return cache;
}

// Reads one condition against the parameters already stored in c. The kind is found by trying the
// map's keys in sorted order (bool, float, int, trigger), and the first one present decides: an
// object with both "trigger" and "bool" is read as a bool condition.
AnimatorCondition ReadCondition(const nlohmann::json& j, const AnimatorController& c, AnimJson& reader) {
  static const std::map<std::string, AnimatorParameterType> kKinds = {
      {"trigger", AnimatorParameterType::Trigger},
      {"bool", AnimatorParameterType::Bool},
      {"float", AnimatorParameterType::Float},
      {"int", AnimatorParameterType::Int}};
  for (auto& [key, type] : kKinds) {
    const nlohmann::json* p = AnimJson::Find(j, key.c_str());
    if (!p) continue;
    std::string param = reader.RequiredString(j, key.c_str());
    AnimatorCondition cond;
    cond.parameter = c.FindParameter(param);
    if (cond.parameter < 0) reader.Fail(key, "no parameter named \"" + param + "\"");
    // The key has to match the declared type exactly; an int parameter tested through "float" is
    // rejected, although both kinds take the same comparisons.
    if (c.parameters[cond.parameter].type != type)
      reader.Fail(key, "parameter \"" + param + "\" is not a " + key);
    // A trigger needs no further keys: the default mode, If, already describes it.
    if (type == AnimatorParameterType::Trigger) return cond;
    if (type == AnimatorParameterType::Bool) {
      cond.mode = reader.Bool(j, "value", true) ? ConditionMode::If : ConditionMode::IfNot;
      return cond;
    }
    // A condition holds one comparison. With several present, "greater" wins over "less" and
    // "less" over "equals", so a range such as 1 to 5 has to be written as two conditions.
    if (AnimJson::Find(j, "greater")) {
      cond.mode = ConditionMode::Greater;
      cond.threshold = reader.Number(j, "greater", 0);
    } else if (AnimJson::Find(j, "less")) {
      cond.mode = ConditionMode::Less;
      cond.threshold = reader.Number(j, "less", 0);
    } else if (AnimJson::Find(j, "equals")) {
      cond.mode = ConditionMode::Equals;
      cond.threshold = reader.Number(j, "equals", 0);
    } else {
      reader.Fail(key, "needs \"greater\", \"less\" or \"equals\"");
    }
    return cond;
  }
  // Reached when none of the four kinds is present. There is no return value here, so this relies
  // on Fail not returning.
  reader.Fail("", "expected {\"trigger\": p}, {\"bool\": p, \"value\": b} or {\"float\": p, \"greater\": x}");
}
}  // namespace

// Linear search that gives the index of the first match, or -1. Indexes stay valid only while the
// vector is neither reordered nor shortened.
int AnimatorController::FindState(const std::string& state) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& parameter) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameter) return static_cast<int>(i);
  return -1;
}

// Builds the controller in dependency order and returns it only when the whole document has been
// accepted, so a caller never receives a half-filled one.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc,
                                                                 const std::string& file) {
  AnimJson reader(file);
  if (!doc.is_object()) reader.Fail("", "expected a controller object");
  auto c = std::make_shared<AnimatorController>();
  c->name = file;

  const nlohmann::json& params = reader.Array(doc, "parameters");
  for (size_t i = 0; i < params.size(); ++i) {
    AnimJson::Scope scope(reader, "parameters" + AnimJson::Index(i));
    AnimatorParameter p;
    p.name = reader.RequiredString(params[i], "name");
    // Lookups stop at the first match, so a second parameter of the same name could never be
    // reached; it is refused instead.
    if (c->FindParameter(p.name) >= 0) reader.Fail("name", "duplicate parameter \"" + p.name + "\"");
    std::string type = reader.RequiredString(params[i], "type");
    if (type == "trigger")
      p.type = AnimatorParameterType::Trigger;
    else if (type == "bool")
      p.type = AnimatorParameterType::Bool;
    else if (type == "float")
      p.type = AnimatorParameterType::Float;
    else if (type == "int")
      p.type = AnimatorParameterType::Int;
    else
      reader.Fail("type", "expected trigger, bool, float or int, got \"" + type + "\"");
    // Values are held as floats whatever the type, so a default of true becomes 1 and false
    // becomes 0. Without a default the parameter starts at 0.
    if (const nlohmann::json* d = AnimJson::Find(params[i], "default"))
      p.defaultValue =
          d->is_boolean() ? (d->get<bool>() ? 1.f : 0.f) : reader.Number(params[i], "default", 0);
    c->parameters.push_back(std::move(p));
  }

  {
    AnimJson::Scope scope(reader, "clips");
    for (auto& [clipName, clip] : reader.Object(doc, "clips").items()) {
      AnimJson::Scope inner(reader, clipName);
      c->clips.push_back(AnimatorClip::FromJson(clip, clipName, reader));
    }
  }

  const nlohmann::json& states = reader.Array(doc, "states");
  if (states.empty()) reader.Fail("states", "a controller needs at least one state");
  for (size_t i = 0; i < states.size(); ++i) {
    AnimJson::Scope scope(reader, "states" + AnimJson::Index(i));
    const auto& sj = states[i];
    AnimatorStateData s;
    s.name = reader.RequiredString(sj, "name");
    if (c->FindState(s.name) >= 0) reader.Fail("name", "duplicate state \"" + s.name + "\"");
    std::string clip = reader.String(sj, "clip", "");
    // A state without a clip is legal and keeps index -1, so code using s.clip must test it before
    // indexing clips.
    if (!clip.empty()) {
      for (size_t k = 0; k < c->clips.size(); ++k)
        if (c->clips[k].name == clip) s.clip = static_cast<int>(k);
      if (s.clip < 0) reader.Fail("clip", "no clip named \"" + clip + "\"");
    }
    s.speed = reader.Number(sj, "speed", 1);
    const nlohmann::json& skeleton = reader.Object(sj, "skeleton");
    // An empty skeleton object counts as none; once it has any content, "animation" is required.
    if (!skeleton.empty()) {
      AnimJson::Scope inner(reader, "skeleton");
      s.skeletonAnimation = reader.RequiredString(skeleton, "animation");
      s.skeletonLoop = reader.Bool(skeleton, "loop", true);
    }
    c->states.push_back(std::move(s));
  }
  // The first state in the file is the default unless another is named. Calling front() depends on
  // the check above that there is at least one state.
  std::string def = reader.String(doc, "defaultState", c->states.front().name);
  c->defaultState = c->FindState(def);
  if (c->defaultState < 0) reader.Fail("defaultState", "no state named \"" + def + "\"");

  const nlohmann::json& transitions = reader.Array(doc, "transitions");
  for (size_t i = 0; i < transitions.size(); ++i) {
    AnimJson::Scope scope(reader, "transitions" + AnimJson::Index(i));
    const auto& tj = transitions[i];
    AnimatorTransition t;
    std::string from = reader.RequiredString(tj, "from");
    // "Any" is reserved here: it leaves from at -1, and a state that happened to be called "Any"
    // could not be chosen as a source by name.
    if (from != "Any") {
      t.from = c->FindState(from);
      if (t.from < 0) reader.Fail("from", "no state named \"" + from + "\"");
    }
    std::string to = reader.RequiredString(tj, "to");
    t.to = c->FindState(to);
    if (t.to < 0) reader.Fail("to", "no state named \"" + to + "\"");
    t.toSelf = reader.Bool(tj, "toSelf", false);
    const nlohmann::json& conditions = reader.Array(tj, "conditions");
    for (size_t k = 0; k < conditions.size(); ++k) {
      AnimJson::Scope inner(reader, "conditions" + AnimJson::Index(k));
      t.conditions.push_back(ReadCondition(conditions[k], *c, reader));
    }
    // Three cases arise. No conditions and no exitTime gives an exit time of 1; conditions alone
    // give no exit time; an explicit exitTime such as 0.5 is kept whether or not there are
    // conditions.
    t.hasExitTime = AnimJson::Find(tj, "exitTime") != nullptr || t.conditions.empty();
    t.exitTime = reader.Number(tj, "exitTime", 1);
    c->transitions.push_back(std::move(t));
  }
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
  return Cache().LoadNamed("Animator controller", "anim", name, FromJson);
}

// Animators hold their controller through a shared_ptr, so one still in use stays alive after the
// cache lets go of it.
void AnimatorController::ClearCache() { Cache().Clear(); }

}  // namespace engine
