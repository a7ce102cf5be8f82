#pragma once
// Shakes a button's picture for a second to say "not yet"; a wiggle is not restarted while one runs.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
}

namespace ZudeDoz::Animation {

class WiggleButton : public engine::Component {
 public:
  engine::Ref<engine::Image> target;
  bool isActive = false;  // a wiggle runs

  void Play();
};

}  // namespace ZudeDoz::Animation
