/*
 * Fetches the time over the network and turns the answer into a DateTime. The service's reply is
 * moved to the main thread before it is parsed, and each failure on the way, from transport to
 * JSON to date text, is collected in one error string for the failed callback.
 */
#include "services/TimeAPI.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/DeviceClock.h"
#include "platform/engine/JsonReader.h"
#include "platform/sdk/core/MainThreadQueue.h"
#include "platform/sdk/time/TimeService.h"

namespace Orvane::Editor::Controller::TimeAPI {
namespace {

// Empty parts are kept, so "a::b" gives three parts and an empty text gives one; the size checks
// in ConvertJsonToDateTime rely on this count.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == sep) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

// The whole text must be a number: "08" gives 8, while "08Z" or an empty part throws.
int Number(const std::string& s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size())
    throw std::invalid_argument("not a number: '" + s + "'");
  return v;
}

}  // namespace

std::string Data::ToString() const { return nlohmann::json{{"time", time}}.dump(4); }

engine::DateTime TimeAPI::ConvertJsonToDateTime(const std::string& text) {
  const auto halves = Split(text, 'T');
  if (halves.size() < 2) throw std::invalid_argument("time text without 'T': '" + text + "'");
  const auto date = Split(halves[0], '-');
  const auto clock = Split(halves[1], ':');
  if (date.size() < 3 || clock.size() < 2)
    throw std::invalid_argument("time text not yyyy-MM-ddTHH:mm: '" + text + "'");
  const int seconds = Tessel::DeviceClock::UtcNow().Second();
  // Anything after the minutes' colon is ignored: "2024-05-06T07:08:09Z" gives 07:08 plus the
  // device's seconds, whereas "07:08Z" throws.
  return engine::DateTime(Number(date[0]), Number(date[1]), Number(date[2]), Number(clock[0]),
                          Number(clock[1]), seconds);
}

void TimeAPI::GetAsyncAWS(std::function<void(engine::DateTime)> done,
                          std::function<void(std::string)> failed) {
  sdk::TimeService::Instance().Get(
      [done = std::move(done), failed = std::move(failed)](sdk::TimeAnswer answer) {
        sdk::MainThreadQueue::Instance().Post([done, failed, answer] {
          std::string error = answer.error;
          if (answer.ok) {
            auto doc = engine::JsonReader::Parse(answer.body, "time service answer");
            if (!doc) error = doc.error.Text();
            if (doc && doc->is_object() && doc->contains("time") && doc->at("time").is_string()) {
              try {
                const engine::DateTime time = ConvertJsonToDateTime(doc->at("time").get<std::string>());
                // Called inside the try, so a standard exception thrown by the callback is also
                // passed to failed.
                if (done) done(time);
                return;
              } catch (const std::exception& e) {
                error = e.what();
              }
            } else if (doc) {
              error = "the answer has no \"time\" text";
            }
          }
          if (failed) failed(error);
        });
      });
}

}  // namespace Orvane::Editor::Controller::TimeAPI
