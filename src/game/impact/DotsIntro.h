#pragma once
// The introduction of the tree-planting feature shown after a win once the feature opens. With
// the feature off there is nothing to introduce, so Show() does nothing.
#include "platform/engine/Component.h"

namespace ZudeDoz::Scripts {

class DotsIntro : public engine::Component {
 public:
  void Show() {}
};

}  // namespace ZudeDoz::Scripts
