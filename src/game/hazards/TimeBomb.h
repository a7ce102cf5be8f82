#pragma once
// The countdown bomb: shows the seconds left in world text and, when they run out, sets off the
// bomb it carries (kept inactive until then). It never reacts to the character. Saws set it off
// early through Explode(); its body carries the tag "bombTime".
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"

namespace engine {
class TextMesh;
}
class Bomb;

class TimeBomb : public engine::Component {
 public:
  int time = 0;  // seconds
  engine::Ref<engine::TextMesh> timeRemainText;
  engine::Ref<Bomb> bomb;

  // Frees the inner bomb, sets it off and hides the countdown bomb; once.
  void Explode();

  void Start() override;

 private:
  engine::Coroutine CountDown();
  bool exploded_ = false;
};
