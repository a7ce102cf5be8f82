#pragma once
// Stand-in for the engine's own analytics service: custom events with their parameters kept as
// given (numbers stay numbers), and the switches the consent opt-out turns (analytics, device
// statistics, start-up initialization, limited user tracking, performance reporting). Recorded in
// analytics/engine_analytics.jsonl; events are recorded only while analytics is on.
#include <nlohmann/json.hpp>

#include <atomic>
#include <string_view>

namespace sdk {

class EngineAnalytics {
 public:
  static EngineAnalytics& Instance();

  void CustomEvent(std::string_view name, const nlohmann::json& parameters = nullptr);
  void SetEnabled(bool on);
  void SetDeviceStatsEnabled(bool on);
  void SetInitializeOnStartup(bool on);
  void SetLimitUserTracking(bool on);
  void SetPerformanceReporting(bool on);
  void ResumeInitialization();
  bool Enabled() const { return enabled_; }
  void Reset() { enabled_ = true; }

 private:
  std::atomic<bool> enabled_{true};
};

}  // namespace sdk
