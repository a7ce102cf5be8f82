#pragma once
// Runs the service answers posted to MainThreadQueue at the start of each frame, right after
// HTTP completions, so game code sees them on the main thread before any component updates.
#include "platform/engine/FrameSystem.h"

namespace sdk {

class SdkSystem : public engine::FrameSystem {
 public:
  int Order() const override { return -90; }
  void BeginFrame() override;
};

}  // namespace sdk
