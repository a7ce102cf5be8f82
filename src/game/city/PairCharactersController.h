#pragma once
// Two characters on the first island that walk apart, wait, walk back and wait again, for ever.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animator;
}

class PairCharactersController : public engine::Component {
 public:
  engine::Ref<engine::Animator> _animatorDj;
  engine::Ref<engine::Animator> _animatorMexico;
  engine::Vec3 firstDjPos, secondDjPos, endMexicoPos;

  void Awake() override;
  void Start() override;

 private:
  engine::Coroutine Loop();
  static void Walk(engine::Animator* who, float yaw, engine::Vec3 to, float seconds,
                   std::function<void()> then);
  engine::Vec3 initDjPos, initMexicoPos;
};
