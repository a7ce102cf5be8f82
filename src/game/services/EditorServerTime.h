#pragma once
// Test hooks for the trusted time service, for a developer checking the service from a scene:
// GetTime() asks the service and logs "DONE: <time>"; StartTimer() starts the trusted clock.
// Nothing in the game calls them.
#include "platform/engine/Component.h"

namespace Orvane::Editor::Controller::TimeAPI {

class EditorServerTime : public engine::Component {
 public:
  void GetTime();
  void StartTimer();
};

}  // namespace Orvane::Editor::Controller::TimeAPI
