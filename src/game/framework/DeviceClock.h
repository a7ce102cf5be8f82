#pragma once
// The device clock as the game reads it where a rule depends on it (sessions, consecutive days,
// ad pacing). Tests replace it; everything else gets the system clock.
#include <functional>

#include "platform/storage/DateTime.h"

namespace Tessel {

class DeviceClock {
 public:
  static engine::DateTime UtcNow() { return utcNow_ ? utcNow_() : engine::DateTime::UtcNow(); }
  // Local midnight of the current local day.
  static engine::DateTime Today() { return UtcNow().ToLocalTime().Date(); }
  // Null goes back to the system clock.
  static void Set(std::function<engine::DateTime()> utcNow) { utcNow_ = std::move(utcNow); }

 private:
  static inline std::function<engine::DateTime()> utcNow_;
};

}  // namespace Tessel
