#pragma once
// Drives the game's network objects from the frame loop: at the start of each frame it polls
// HttpClient::Instance() and Reachability::Instance(), so their completions run on the main
// thread before any component updates. The app creates it once with Engine::System<HttpSystem>().
#include "platform/engine/FrameSystem.h"

namespace engine {

class HttpSystem : public FrameSystem {
 public:
  // Early in BeginFrame: answers are ready before input and game code of the same frame.
  int Order() const override { return -100; }
  void BeginFrame() override;
};

}  // namespace engine
