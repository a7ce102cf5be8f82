#pragma once
// The trusted clock of the city's reward timers: set from the time service, then advanced by
// itself one second per second of game time, so changing the device clock gains nothing (it
// stands still while the game is paused or an ad covers the screen).
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/storage/DateTime.h"

namespace _Tessel::PrivateLayer::Scripts {

class TimeProvider : public engine::Component {
 public:
  // Asks the service; once the clock runs from its answer, calls `callback` (never on failure).
  void GetFromServer(std::function<void()> callback = nullptr);
  // The trusted time. Before the first answer: logs "Timer wasnt inited" and throws.
  engine::DateTime CashedTimer() const;
  bool timerInited = false;

 private:
  engine::Coroutine Tick(engine::DateTime from);
  engine::DateTime _now;
  engine::CoroutineHandle tick_;
};

}  // namespace _Tessel::PrivateLayer::Scripts
