#pragma once
// The game screen bar's first appearance: once the tree panel's introduction has been seen, the
// next game screen fades the bar in and plays its introduction; afterwards it just shows the
// stored progress.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class CanvasGroup;
}
namespace ZudeDoz::Scripts {
class TreeProgressBar;
}

class DotsProgressInro : public engine::Component {
 public:
  engine::Ref<ZudeDoz::Scripts::TreeProgressBar> bar;
  engine::Ref<engine::CanvasGroup> barCanvas;

  void Start() override;
};
