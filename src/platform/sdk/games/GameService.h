#pragma once
// Stand-in for the platform's social game service: a local sign-in that answers after a delay
// with the configured outcome, and score reports. Settings section "game_service":
//   "sign_in_delay_seconds" (default 0.5), "sign_in_succeeds" (default true).
// Recorded in analytics/game_service.jsonl.
#include <atomic>
#include <functional>
#include <string_view>

namespace sdk {

class GameService {
 public:
  static GameService& Instance();
  // `done(success)` runs on the service worker thread.
  void Authenticate(std::function<void(bool)> done);
  bool IsAuthenticated() const { return authenticated_; }
  void ReportScore(long long score, std::string_view leaderboardId);
  int SignInAttempts() const { return attempts_; }
  void Reset();

 private:
  std::atomic<bool> authenticated_{false};
  std::atomic<int> attempts_{0};
};

}  // namespace sdk
