/*
 * Records custom events and switch changes in the call log. Only the analytics switch is kept in
 * memory, where it gates CustomEvent; the others leave a record and change nothing here.
 */
#include "platform/sdk/analytics/EngineAnalytics.h"

#include "platform/sdk/core/CallLog.h"

namespace sdk {
namespace {
constexpr const char* kService = "engine_analytics";
// Stores the state as text in the record's name field, leaving the parameters null.
void Switch(const char* call, bool on) { CallLog::Append(kService, call, on ? "true" : "false"); }
}  // namespace

EngineAnalytics& EngineAnalytics::Instance() {
  static EngineAnalytics analytics;
  return analytics;
}

void EngineAnalytics::CustomEvent(std::string_view name, const nlohmann::json& parameters) {
  if (enabled_) CallLog::Append(kService, "CustomEvent", name, parameters);
}

void EngineAnalytics::SetEnabled(bool on) {
  // Switching off is itself recorded, since Switch does not look at enabled_.
  enabled_ = on;
  Switch("SetEnabled", on);
}
void EngineAnalytics::SetDeviceStatsEnabled(bool on) { Switch("SetDeviceStatsEnabled", on); }
void EngineAnalytics::SetInitializeOnStartup(bool on) { Switch("SetInitializeOnStartup", on); }
void EngineAnalytics::SetLimitUserTracking(bool on) { Switch("SetLimitUserTracking", on); }
void EngineAnalytics::SetPerformanceReporting(bool on) { Switch("SetPerformanceReporting", on); }
void EngineAnalytics::ResumeInitialization() { CallLog::Append(kService, "ResumeInitialization", ""); }

}  // namespace sdk
