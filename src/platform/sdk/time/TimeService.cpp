/*
 * Fetches the time as raw JSON text from a configured address, or makes the same kind of text from
 * the device clock when the address is empty. Both paths end in Deliver, which hands the callback
 * to the Worker, so callers see one threading rule whichever source answered. The body is passed
 * on unparsed.
 */
#include "platform/sdk/time/TimeService.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/core/CallLog.h"
#include "platform/sdk/core/IsoTime.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/core/Worker.h"

namespace sdk {
namespace {
constexpr const char* kService = "time_service";

// The lambda is mutable so that the answer can be moved on into the callback; an empty callback is
// skipped.
void Deliver(TimeAnswer answer, std::function<void(TimeAnswer)> done) {
  Worker::Instance().RunAfter(0, [answer = std::move(answer), done = std::move(done)]() mutable {
    if (done) done(std::move(answer));
  });
}
}  // namespace

TimeService& TimeService::Instance() {
  static TimeService service;
  return service;
}

std::string TimeService::DeviceClockAnswer() { return nlohmann::json{{"time", UtcNowIso()}}.dump(); }

void TimeService::Get(std::function<void(TimeAnswer)> done) {
  auto& config = SdkConfig::Instance();
  const std::string url = config.String(kService, "url");
  CallLog::Append(kService, "Get", "", {{"source", url.empty() ? "device_clock" : "url"}});
  if (url.empty()) {
    if (!warned_)
      engine::Log::Warning(
          "Time service: no address configured; reward timers follow the device clock "
          "and are not protected");
    // A plain flag is enough because Get belongs to the main thread; it limits the warning to one
    // per run.
    warned_ = true;
    return Deliver(TimeAnswer{.ok = true, .body = DeviceClockAnswer(), .error = {}}, std::move(done));
  }
  engine::HttpRequest request{.method = "GET",
                              .url = url,
                              .headers = {{"Accept", "application/json"}},
                              .timeoutSeconds = config.Number(kService, "timeout_seconds", 10)};
  engine::HttpClient::Instance().Send(std::move(request),
                                      [done = std::move(done)](const engine::HttpResponse& response) mutable {
                                        TimeAnswer answer;
                                        // A failed transfer keeps the client's own error text. Any
                                        // status but 200 is an error too, so a 404 gives "HTTP
                                        // 404" and even a 204 is not ok.
                                        if (!response.ok)
                                          answer.error = response.error;
                                        else if (response.status != 200)
                                          answer.error = "HTTP " + std::to_string(response.status);
                                        else
                                          answer = TimeAnswer{.ok = true, .body = response.body, .error = {}};
                                        Deliver(std::move(answer), std::move(done));
                                      });
}

}  // namespace sdk
