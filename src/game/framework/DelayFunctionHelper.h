#pragma once
// Runs a callback after a delay in game time, as a timed sequence of the helper's own object:
// nothing is started while that object is inactive, and the wait ends with the object. Bugs,
// saws, lifts and rotating bars add one to their object.
#include <functional>

#include "platform/engine/Component.h"

class DelayFunctionHelper : public engine::Component {
 public:
  std::function<void()> _action;
  float _delayTime = 0;  // seconds, game time

  // Runs `action` after `delayTime`; dropped when the object is not active in the scene.
  void delayFunction(std::function<void()> action, float delayTime);
  // The same with the stored _action and _delayTime.
  void StartFunction() { delayFunction(_action, _delayTime); }
};
