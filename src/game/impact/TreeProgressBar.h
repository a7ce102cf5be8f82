#pragma once
// The tree-planting progress bar on the win screen and in the level HUD. The tree feature is off
// until its settings and service arrive, so the bar keeps its object hidden and both updates
// leave it as it is.
#include "platform/engine/Component.h"

namespace ZudeDoz::Scripts {

class TreeProgressBar : public engine::Component {
 public:
  // Animates the bar to the saved progress (nothing while the feature is off).
  void Upgrade() {}
  // Sets the bar to the saved progress at once (nothing while the feature is off).
  void SetProgressImmediately() {}
};

}  // namespace ZudeDoz::Scripts
