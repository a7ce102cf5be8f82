#pragma once
// A short warning blink of level sprites (a bar that cannot move yet, a locked control): three
// fades to half alpha and back, 0.2 s each way, 1.2 s in all. A call during a blink is ignored.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Sequence.h"

class BlinkHelper : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Renderer>> targets;

  void Blink();
  bool IsBlinking() const { return isBlinking; }
  void OnDestroy() override { sequence_.Kill(); }

 private:
  bool isBlinking = false;
  engine::Sequence sequence_;
};
