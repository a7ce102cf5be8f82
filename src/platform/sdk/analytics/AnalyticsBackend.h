#pragma once
// Stand-in for the cloud analytics family's main service: the asynchronous dependency check that
// must pass before anything else is used, event analytics, user properties and the collection
// switches of analytics and crash reporting. Settings section "analytics_backend":
//   "dependency_status": a DependencyStatus name (default "Available"),
//   "check_delay_seconds": latency of the check (default 0.2).
// Events are recorded in analytics/analytics_backend.jsonl while collection is on.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther
};
const char* DependencyStatusName(DependencyStatus status);

using StringParameters = std::vector<std::pair<std::string, std::string>>;

class AnalyticsBackend {
 public:
  static AnalyticsBackend& Instance();

  // `done` runs on the service worker thread; hand it to the main thread before acting on it.
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
  void LogEvent(std::string_view name, const StringParameters& parameters = {});
  void SetUserProperty(std::string_view key, std::string_view value);
  void SetAnalyticsCollectionEnabled(bool enabled);
  void SetCrashCollectionEnabled(bool enabled);
  bool AnalyticsCollectionEnabled() const;
  bool CrashCollectionEnabled() const;
  // Back to a fresh start: collection on (tests).
  void Reset();

 private:
  mutable std::mutex mutex_;
  bool analyticsEnabled_ = true;
  bool crashEnabled_ = true;
};

}  // namespace sdk
