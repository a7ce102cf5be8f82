/*
 * Runs a state machine whose states play clips. Rebind loads the controller, copies the parameter
 * defaults and enters the default state; each Update then moves the state's time, poses the
 * object, calls the clip events crossed and takes at most one transition. The parameter setters
 * only store values, which the next Advance tests. Enter is where a state is selected, and it
 * raises entries_, so code that has just called a handler can tell whether the state was entered
 * anew.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationEvents.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Snapshot.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {
const bool kRegistered = ComponentType<Animator>("Animator")
                             .Field("controllerName", &Animator::controllerName)
                             .Field("speed", &Animator::speed)
                             .Register();

// Lets CurrentStateName return a reference when there is no state.
const std::string kNoState;
}  // namespace

void Animator::Awake() { Rebind(); }

void Animator::Rebind() {
  controller_.reset();
  // With no controller loaded the state stays -1, which the other methods treat as nothing
  // playing.
  state_ = -1;
  if (controllerName.empty()) return;
  controller_ = AnimatorController::Load(controllerName);
  if (!controller_) return;
  params_.clear();
  // params_ runs parallel to the controller's parameters, so one index serves both, and conditions
  // rely on that.
  for (auto& p : controller_->parameters) params_.push_back(p.defaultValue);
  Enter(controller_->defaultState, 0);
}

void Animator::Update() {
  if (controller_) Advance(Time::DeltaTime() * speed);
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
  if (!controller_) {
    Log::Warning("Animator on '{}' has no controller; cannot play '{}'", Name(), stateName);
    return;
  }
  int s = controller_->FindState(stateName);
  if (s < 0) {
    Log::Warning("Animator on '{}': controller '{}' has no state '{}'", Name(), controller_->name, stateName);
    return;
  }
  // A negative time means "keep going if already there"; for another state it counts as 0. Zero or
  // more restarts even the current state.
  if (normalizedTime < 0 && s == state_) return;
  Enter(s, std::max(normalizedTime, 0.f));
}

// The index must be valid for the controller's states. A state without a clip has length 0, so its
// time starts at 0 whatever was asked.
void Animator::Enter(int state, float normalizedTime) {
  const AnimatorStateData& s = controller_->states[state];
  state_ = state;
  float length = s.clip >= 0 ? controller_->clips[s.clip].length : 0;
  stateTime_ = normalizedTime * length;
  // Only a start at the beginning lets events at time 0 fire; entering at 0.5 skips the events up
  // to that point.
  fresh_ = normalizedTime <= 0;
  ++entries_;
  // Poses at once, so the previous state's pose does not linger until the next Update.
  SampleCurrent();
  if (!s.skeletonAnimation.empty()) {
    if (auto* skeleton = gameObject()->GetComponentInChildren<SkeletonAnimation>(true)) {
      skeleton->Initialize(false);
      if (skeleton->State()) {
        skeleton->State()->SetAnimation(0, s.skeletonAnimation, s.skeletonLoop);
        skeleton->Refresh();
      }
    }
  }
  // Comes last, when time, pose and skeleton are already set, so a handler may enter another
  // state.
  StateEntered.Invoke(s.name);
}

void Animator::SampleCurrent() {
  const AnimatorStateData& s = controller_->states[state_];
  if (s.clip < 0) return;
  const AnimatorClip& clip = controller_->clips[s.clip];
  // stateTime_ itself is never wrapped: at 5 with a clip length of 2, a loop samples 1 and a
  // one-shot holds its end at 2.
  float t = clip.length <= 0 ? 0
            : clip.loop      ? std::fmod(stateTime_, clip.length)
                             : std::min(stateTime_, clip.length);
  clip.Sample(*gameObject(), t);
}

float Animator::NormalizedTime() const {
  if (!controller_ || state_ < 0) return 0;
  const AnimatorStateData& s = controller_->states[state_];
  float length = s.clip >= 0 ? controller_->clips[s.clip].length : 0;
  // Counts loops as well, so 5 over a length of 2 is 2.5. Without a length it is 1, which lets
  // exit times up to 1 pass immediately.
  return length > 0 ? stateTime_ / length : 1.f;
}

void Animator::Advance(float deltaSeconds) {
  if (state_ < 0) return;
  const AnimatorStateData& s = controller_->states[state_];
  float from = stateTime_;
  stateTime_ += deltaSeconds * s.speed;
  int entries = entries_;
  bool includeStart = fresh_;
  fresh_ = false;
  if (s.clip >= 0) {
    const AnimatorClip& clip = controller_->clips[s.clip];
    // The pose is applied before the events, so handlers see the object as it is at the new time.
    SampleCurrent();
    FireEvents(clip, from, stateTime_, includeStart);
    // An event handler played another state: that choice wins over this frame's transitions.
    if (entries != entries_ || !controller_) return;
  }
  for (const AnimatorTransition& t : controller_->transitions) {
    // A negative from matches whatever state is current; such a transition re-enters its own
    // target only with toSelf.
    if (t.from >= 0 && t.from != state_) continue;
    if (t.from < 0 && t.to == state_ && !t.toSelf) continue;
    // An exit time of 0.9 on a clip of length 2 holds the transition until 1.8. Later loops stay
    // past it, as the value keeps growing.
    if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
    if (!ConditionsHold(t)) continue;
    // Taking the transition uses up the triggers it names; other triggers stay set.
    for (const AnimatorCondition& c : t.conditions)
      if (controller_->parameters[c.parameter].type == AnimatorParameterType::Trigger)
        params_[c.parameter] = 0;
    // The first match in list order wins, and the new state starts at 0 without the time left over
    // from this step.
    Enter(t.to, 0);
    return;
  }
}

// All conditions must hold, so a transition with none passes. Bools and triggers are stored as 0
// or 1 and split at 0.5.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    float v = params_[c.parameter];
    switch (c.mode) {
      case ConditionMode::If:
        if (v < 0.5f) return false;
        break;
      case ConditionMode::IfNot:
        if (v >= 0.5f) return false;
        break;
      case ConditionMode::Greater:
        if (!(v > c.threshold)) return false;
        break;
      case ConditionMode::Less:
        if (!(v < c.threshold)) return false;
        break;
      case ConditionMode::Equals:
        if (v != c.threshold) return false;
        break;
    }
  }
  return true;
}

// Calls the events in (from, to] directly, with no queue. For a loop of length 1 going from 0.8 to
// 1.3, an event at 0.2 is tested at 1.2 and fires.
void Animator::FireEvents(const AnimatorClip& clip, float from, float to, bool includeStart) {
  if (clip.events.empty()) return;
  int entries = entries_;
  float lo = includeStart ? -1e-6f : from;
  float length = clip.length;
  if (clip.loop && length > 0) {
    int first = static_cast<int>(std::floor(std::max(lo, 0.f) / length));
    // Caps the loops examined, so a huge step over a short clip cannot call events without end.
    int last = std::min(static_cast<int>(std::floor(to / length)), first + 100);
    for (int k = first; k <= last; ++k)
      for (const AnimationEvent& e : clip.events) {
        float t = e.time + k * length;
        if (t > lo && t <= to) CallEvent(e);
        // A handler entered a state, so the remaining events belong to a playback that is over.
        if (entries != entries_) return;
      }
    return;
  }
  for (const AnimationEvent& e : clip.events) {
    if (e.time > lo && e.time <= to && e.time <= length) CallEvent(e);
    if (entries != entries_) return;
  }
}

// Calls every component on the object that has a handler for the name, not just the first, then
// EventFired whether or not one was found.
void Animator::CallEvent(const AnimationEvent& e) {
  bool handled = false;
  // Handlers may add or remove components.
  Snapshot<Ref<Component>> targets(gameObject()->Components(),
                                   [](const auto& c) { return Ref<Component>(c.get()); });
  for (auto& ref : targets) {
    Component* c = ref.Get();
    // An earlier handler for this same event may have destroyed this component.
    if (!c || c->IsDestroyPending()) continue;
    if (const AnimationEvents::Handler* h = AnimationEvents::Find(*c, e.functionName)) {
      handled = true;
      Engine::Guard("animation event", [&] { (*h)(*c, e); });
    }
  }
  // A listener on EventFired counts as handling, so the warning is for events nobody receives.
  if (!handled && EventFired.Empty())
    Log::Warning("Animator on '{}': no component has a method '{}' for the animation event", Name(),
                 e.functionName);
  Engine::Guard("animation event", [&] { EventFired.Invoke(e); });
}

// Reads without checking the type or warning; the getters turn null into false or 0.
const float* Animator::Param(const std::string& name) const {
  if (!controller_) return nullptr;
  int i = controller_->FindParameter(name);
  return i < 0 ? nullptr : &params_[i];
}

// The setters come through here, so a value is written only to a parameter of the matching type.
// The pointer is for immediate use, as Rebind refills params_.
float* Animator::Param(const std::string& name, AnimatorParameterType type, const char* what) {
  if (!controller_) return nullptr;
  int i = controller_->FindParameter(name);
  if (i < 0) {
    Log::Warning("Animator on '{}': parameter '{}' does not exist", Name(), name);
    return nullptr;
  }
  if (controller_->parameters[i].type != type) {
    Log::Warning("Animator on '{}': parameter '{}' is not a {}", Name(), name, what);
    return nullptr;
  }
  return &params_[i];
}

void Animator::SetTrigger(const std::string& name) {
  // Stays set until a transition naming it is taken, or until ResetTrigger or Rebind.
  if (float* p = Param(name, AnimatorParameterType::Trigger, "trigger")) *p = 1;
}

void Animator::ResetTrigger(const std::string& name) {
  if (float* p = Param(name, AnimatorParameterType::Trigger, "trigger")) *p = 0;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (float* p = Param(name, AnimatorParameterType::Bool, "bool")) *p = value ? 1.f : 0.f;
}

bool Animator::GetBool(const std::string& name) const {
  const float* p = Param(name);
  return p && *p >= 0.5f;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (float* p = Param(name, AnimatorParameterType::Float, "float")) *p = value;
}

float Animator::GetFloat(const std::string& name) const {
  const float* p = Param(name);
  return p ? *p : 0.f;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (float* p = Param(name, AnimatorParameterType::Int, "int")) *p = static_cast<float>(value);
}

int Animator::GetInteger(const std::string& name) const {
  const float* p = Param(name);
  // Values are held as floats, so reading a float parameter this way drops the fraction: 2.9 gives
  // 2.
  return p ? static_cast<int>(*p) : 0;
}

const std::string& Animator::CurrentStateName() const {
  if (!controller_ || state_ < 0) return kNoState;
  return controller_->states[state_].name;
}

bool Animator::IsInState(const std::string& stateName) const { return CurrentStateName() == stateName; }

}  // namespace engine
