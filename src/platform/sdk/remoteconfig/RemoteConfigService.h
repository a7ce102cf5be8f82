#pragma once
// Stand-in for the remote-configuration service of the analytics family. A fetch reads a JSON
// object of key -> value from the configured address (HTTP GET) or file; the fetched values
// answer lookups only once activated, and activated values are kept in the data folder
// (remote_config/active.json) so the next run starts with them. Settings section "remote_config":
//   "url": address of the JSON object (none by default),
//   "file": a JSON file instead (absolute, or relative to the data folder),
//   "latency_seconds": added to every answer (default 0.2),
//   "status": force an outcome: "Pending", "Failure:Invalid", "Failure:Throttled", "Failure:Error".
// With neither address nor file a fetch succeeds with no values, so the game runs on its defaults.
// Values that are not strings are kept as their JSON text ([16,24] reads "[16,24]").
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
const char* FetchStatusName(FetchStatus status);
const char* FetchFailureReasonName(FetchFailureReason reason);

struct FetchInfo {
  FetchStatus lastFetchStatus = FetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  bool hasFetched = false;
};

class RemoteConfigService {
 public:
  using Values = std::map<std::string, std::string>;
  static RemoteConfigService& Instance();

  // Must be called on the main thread (HTTP is polled by the frame loop). `done` runs on the
  // service worker thread after the outcome is known; read Info() then.
  void FetchAsync(double cacheExpirationSeconds, std::function<void()> done);
  // Fetches, then activates on success; `done(activated)` on the worker thread.
  void FetchAndActivateAsync(std::function<void(bool)> done);
  // Makes the last fetched values the active ones and stores them. False when nothing new.
  bool Activate();

  // The active text for a key; empty when it has none.
  std::string GetValue(std::string_view key) const;
  Values ActiveValues() const;
  FetchInfo Info() const;
  // Forgets everything and reads the stored active values again (tests, a new data folder).
  void Reset();

  // Parses a fetched document: nullopt (with error) when it is not a JSON object.
  static std::optional<Values> ParseValues(std::string_view text, std::string* error);

 private:
  void EnsureLoaded() const;
  void Finish(FetchStatus status, FetchFailureReason reason, std::optional<Values> values,
              std::function<void()> done, double latency);

  mutable std::mutex mutex_;
  mutable bool loaded_ = false;
  mutable Values active_;
  std::optional<Values> fetched_;
  FetchInfo info_;
};

}  // namespace sdk
