#pragma once
// One segment of the win screen's multiplier wheel: its label and multiplier. The label lights
// in `selectColor` while the pointer is over it and blinks when the player claims it.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace engine {
class Text;
}

class RouletteBoardItem : public engine::Component {
 public:
  engine::Ref<engine::Text> multiText;
  int multiValue = 2;
  engine::Color selectColor{1.f, 0.95f, 0.f, 1.f};

  void Active();
  void Deactive();
  // Label to selectColor and back to white in 0.15 s each way, three times.
  void RunCompleteAnim();
  void OnDestroy() override { completeTween.Kill(); }

 private:
  engine::Tween completeTween;
};
