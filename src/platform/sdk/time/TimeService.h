#pragma once
// Client of the trusted time service: a GET to the configured address whose answer is a JSON
// object with a "time" text (yyyy-MM-ddTHH:mm...). With no address configured it answers from
// the device clock in the same form and logs once that reward timers are then not protected.
// Settings section "time_service": "url" (none by default), "timeout_seconds" (default 10).
#include <functional>
#include <string>

namespace sdk {

struct TimeAnswer {
  bool ok = false;
  std::string body;   // the service's JSON text when ok
  std::string error;  // what went wrong otherwise
};

class TimeService {
 public:
  static TimeService& Instance();
  // Main thread only. `done` runs on the service worker thread.
  void Get(std::function<void(TimeAnswer)> done);
  // The answer the device clock gives: {"time": "<now, UTC, ISO 8601>"}.
  static std::string DeviceClockAnswer();

 private:
  bool warned_ = false;
};

}  // namespace sdk
