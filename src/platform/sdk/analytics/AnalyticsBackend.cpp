/*
 * Answers the dependency check from settings and records analytics calls in the call log. The
 * check takes its result and latency from the service's settings section and delivers the result
 * later through the Worker. The two collection switches sit behind one mutex; the analytics one
 * gates LogEvent, while user properties and the switch changes themselves are recorded regardless.
 */
#include "platform/sdk/analytics/AnalyticsBackend.h"

#include <array>

#include "platform/engine/Log.h"
#include "platform/sdk/core/CallLog.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/core/Worker.h"

namespace sdk {
namespace {

constexpr const char* kService = "analytics_backend";
// Indexed by DependencyStatus value, so the order must match the enum: index 3 is
// UnavailableMissing in both.
constexpr std::array<const char*, 8> kStatusNames = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdaterequired",
    "UnavailableUpdating", "UnavailableOther"};

DependencyStatus ConfiguredStatus() {
  const std::string name = SdkConfig::Instance().String(kService, "dependency_status", "Available");
  for (size_t i = 0; i < kStatusNames.size(); ++i)
    if (name == kStatusNames[i]) return static_cast<DependencyStatus>(i);
  // An unknown name, including one in other letter case, ends as UnavailableOther rather than the
  // default Available.
  engine::Log::Warning("Service settings: unknown dependency_status '{}'; UnavailableOther", name);
  return DependencyStatus::UnavailableOther;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  const auto i = static_cast<size_t>(status);
  // A value cast from outside the enum gets the last name instead of reading past the array.
  return i < kStatusNames.size() ? kStatusNames[i] : "UnavailableOther";
}

AnalyticsBackend& AnalyticsBackend::Instance() {
  static AnalyticsBackend backend;
  return backend;
}

void AnalyticsBackend::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // Status and delay are read now; a settings change during the delay does not alter this answer.
  const DependencyStatus status = ConfiguredStatus();
  const double delay = SdkConfig::Instance().Number(kService, "check_delay_seconds", 0.2);
  CallLog::Append(kService, "CheckAndFixDependencies", DependencyStatusName(status));
  Worker::Instance().RunAfter(delay, [status, done = std::move(done)] {
    if (done) done(status);
  });
}

void AnalyticsBackend::LogEvent(std::string_view name, const StringParameters& parameters) {
  if (!AnalyticsCollectionEnabled()) return;
  // Without parameters the record holds null, not an empty object; a key given twice keeps its
  // last value.
  nlohmann::json params = nullptr;
  if (!parameters.empty()) {
    params = nlohmann::json::object();
    for (const auto& [key, value] : parameters) params[key] = value;
  }
  CallLog::Append(kService, "LogEvent", name, params);
}

void AnalyticsBackend::SetUserProperty(std::string_view key, std::string_view value) {
  CallLog::Append(kService, "SetUserProperty", key, {{"value", std::string(value)}});
}

void AnalyticsBackend::SetAnalyticsCollectionEnabled(bool enabled) {
  {
    // The lock ends before Append, so the file write does not hold up readers of the switches.
    std::lock_guard lock(mutex_);
    analyticsEnabled_ = enabled;
  }
  CallLog::Append(kService, "SetAnalyticsCollectionEnabled", enabled ? "true" : "false");
}

void AnalyticsBackend::SetCrashCollectionEnabled(bool enabled) {
  {
    std::lock_guard lock(mutex_);
    crashEnabled_ = enabled;
  }
  CallLog::Append(kService, "SetCrashCollectionEnabled", enabled ? "true" : "false");
}

bool AnalyticsBackend::AnalyticsCollectionEnabled() const {
  std::lock_guard lock(mutex_);
  return analyticsEnabled_;
}

bool AnalyticsBackend::CrashCollectionEnabled() const {
  std::lock_guard lock(mutex_);
  return crashEnabled_;
}

void AnalyticsBackend::Reset() {
  std::lock_guard lock(mutex_);
  analyticsEnabled_ = crashEnabled_ = true;
}

}  // namespace sdk
