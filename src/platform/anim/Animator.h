#pragma once
// Runs an AnimatorController on its object: the current state's clip is sampled every Update in
// scaled time (x speed), transitions fire on parameters and exit time, and clip events call the
// registered methods of this object's components (see AnimationEvents) and the EventFired delegate.
// Transitions cut without blending. Used by screens, bars, banners and the character.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"

namespace engine {

class Animator : public Component {
 public:
  std::string controllerName;  // content/anim/<name>.json
  float speed = 1;

  // Enters the state from its start and samples the pose at once. Playing the current state again
  // without a time keeps it running (game code may play "Run" every frame); a normalizedTime >= 0
  // always restarts it there. Unknown names are logged and ignored.
  void Play(const std::string& stateName, float normalizedTime = -1);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  // Empty when no controller is loaded.
  const std::string& CurrentStateName() const;
  bool IsInState(const std::string& stateName) const;
  // Time in the current state over its clip length; keeps growing past 1 (loops count up).
  float NormalizedTime() const;
  const AnimatorController* Controller() const { return controller_.get(); }
  // Loads the controller named by controllerName and enters its default state.
  void Rebind();

  // Every clip event's function name, after the registered methods ran.
  Delegate<const AnimationEvent&> EventFired;
  Delegate<const std::string&> StateEntered;

  void Awake() override;
  void Update() override;

 private:
  void Enter(int state, float normalizedTime);
  void Advance(float deltaSeconds);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void FireEvents(const AnimatorClip& clip, float from, float to, bool includeStart);
  void CallEvent(const AnimationEvent& e);
  void SampleCurrent();
  float* Param(const std::string& name, AnimatorParameterType type, const char* what);
  const float* Param(const std::string& name) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> params_;
  int state_ = -1;
  float stateTime_ = 0;  // seconds, unwrapped
  bool fresh_ = true;    // events at the state's start are still due
  int entries_ = 0;      // counts state entries, so a handler that plays a state is noticed
};

}  // namespace engine
