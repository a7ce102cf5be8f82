/*
 * Plays a sign-in whose outcome and delay are read from the settings when Authenticate is called,
 * and passes score reports to the call log. Changing the settings during the delay does not alter
 * a sign-in already under way.
 */
#include "platform/sdk/games/GameService.h"

#include <nlohmann/json.hpp>

#include <string>

#include "platform/sdk/core/CallLog.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/core/Worker.h"

namespace sdk {
namespace {
constexpr const char* kService = "game_service";
}

GameService& GameService::Instance() {
  static GameService service;
  return service;
}

void GameService::Authenticate(std::function<void(bool)> done) {
  auto& config = SdkConfig::Instance();
  const bool succeeds = config.Bool(kService, "sign_in_succeeds", true);
  const double delay = config.Number(kService, "sign_in_delay_seconds", 0.5);
  ++attempts_;
  CallLog::Append(kService, "Authenticate", "", {{"succeeds", succeeds}});
  Worker::Instance().RunAfter(delay, [this, succeeds, done = std::move(done)] {
    // Set before the callback, so one that asks IsAuthenticated sees the new state.
    authenticated_ = succeeds;
    if (done) done(succeeds);
  });
}

// Recorded whether or not a sign-in has succeeded.
void GameService::ReportScore(long long score, std::string_view leaderboardId) {
  CallLog::Append(kService, "ReportScore", leaderboardId, {{"score", score}});
}

void GameService::Reset() {
  authenticated_ = false;
  attempts_ = 0;
}

}  // namespace sdk
