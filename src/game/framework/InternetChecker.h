#pragma once
// The online verdict of the game: every few seconds it asks whether any of the ping targets
// answers and announces changes. The analytics provider holds events back while offline and
// the ad provider offers rewarded videos only while online. With no targets set (on the object,
// or "connectivity"/"targets" in the service settings) nothing is probed and the verdict stays
// online, so default runs send nothing off the machine.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Delegate.h"

namespace Tessel {

class InternetChecker : public engine::Component {
 public:
  // "host:port" ping targets; empty ones are skipped.
  std::string IP1, IP2, IP3;
  float CheckDelay = 2;       // seconds, real time, between checks
  float MaxResponseTime = 3;  // seconds, real time, a check waits for an answer

  // Starts a check unless one is running; from then on a new check starts each frame when none is.
  void Init();
  void Update() override;

  static bool InternetAvailable() { return _internetAvailable; }
  // Raised with the new verdict when it changes.
  static inline engine::Delegate<bool> InternetAvailabilityChanged;
  // Back to the start-of-run state (tests): online, no listeners.
  static void ResetStatics();
  // Records a check's verdict; raises the change event when it differs from the last announced.
  static void SetVerdict(bool available);

  bool IsRunning() const { return _isRunning; }
  std::vector<std::string> Targets() const;

 private:
  engine::Coroutine Check();

  static inline bool _internetAvailable = true;
  static inline bool _exInternetStatus = true;
  bool _isRunning = false;
  bool initialized_ = false;
};

}  // namespace Tessel
