#pragma once
// Client of the trusted time service (through the service stand-in's HTTP GET): the answer is a
// JSON object whose "time" text starts yyyy-MM-ddTHH:mm. Answers reach callers on the main thread.
#include <functional>
#include <string>

#include "platform/storage/DateTime.h"

namespace Orvane::Editor::Controller::TimeAPI {

// The service's reply.
struct Data {
  std::string time;
  // Pretty-printed JSON.
  std::string ToString() const;
};

class TimeAPI {
 public:
  // `done` with the service's time, or `failed` with the reason; both on the main thread.
  static void GetAsyncAWS(std::function<void(engine::DateTime)> done,
                          std::function<void(std::string)> failed = nullptr);
  // Date and hour:minute of the text; the seconds are the device clock's current seconds; no zone.
  static engine::DateTime ConvertJsonToDateTime(const std::string& text);
};

}  // namespace Orvane::Editor::Controller::TimeAPI
