#pragma once
// An endless gentle pulse of its own rect: wait, grow to 1.05, shrink back, again.
#include "platform/engine/Component.h"
#include "platform/tween/Sequence.h"

namespace Utils::Animation {

class TweenSequenceAnimation : public engine::Component {
 public:
  float upD = 0.3f, downD = 0.3f, interval = 1.f;  // seconds

  void Start() override;
  void Play();
  void Pause();

 private:
  engine::Sequence sequence_;
};

}  // namespace Utils::Animation
