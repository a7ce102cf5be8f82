#pragma once
// The city's one way to the trusted time: the start-up object's TimeProvider, or a source a test
// installs. Reward timers read nothing else, so the device clock never speeds a reward up.
#include <functional>

#include "platform/storage/DateTime.h"

namespace Tessel::CityBuildingModule {

class TrustedClock {
 public:
  // The trusted current time; throws std::runtime_error while the clock has no answer yet.
  static engine::DateTime Now();
  // The same, or nullopt (logged by the clock) while it cannot be read.
  static bool TryNow(engine::DateTime& out);
  // Null goes back to the TimeProvider.
  static void SetSource(std::function<engine::DateTime()> source) { source_ = std::move(source); }

 private:
  static inline std::function<engine::DateTime()> source_;
};

}  // namespace Tessel::CityBuildingModule
