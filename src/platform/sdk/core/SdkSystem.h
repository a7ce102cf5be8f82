#pragma once
// Runs the service answers posted to MainThreadQueue at the start of each frame, right after
// HTTP completions, so game code sees them on the main thread before any component updates.
// It also puts the ad overlay up the first time the local ad network has something to show, and
// the store's purchase sheet the first time a purchase waits for the player.
#include "platform/engine/FrameSystem.h"

namespace sdk {

class SdkSystem : public engine::FrameSystem {
 public:
  // Reads the service settings for this engine; headless engines answer service calls inline.
  SdkSystem();
  ~SdkSystem() override;
  int Order() const override { return -90; }
  void BeginFrame() override;
  // Runs the ad on screen's countdown in real time (ads go on while the game is paused).
  void Advance(float dt, float unscaledDt) override;
};

}  // namespace sdk
