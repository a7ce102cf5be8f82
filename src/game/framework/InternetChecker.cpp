/*
 * Repeats a reachability check as a coroutine and publishes its verdict. Init() allows checking,
 * Update() starts the next run once the last has ended, and _isRunning keeps runs from
 * overlapping. The verdict is static, so it is shared by all instances.
 */
#include "framework/InternetChecker.h"

#include <memory>
#include <optional>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/core/SdkConfig.h"

namespace Tessel {
namespace {
const bool kRegistered = engine::ComponentType<InternetChecker>("InternetChecker")
                             .Field("IP1", &InternetChecker::IP1)
                             .Field("IP2", &InternetChecker::IP2)
                             .Field("IP3", &InternetChecker::IP3)
                             .Field("CheckDelay", &InternetChecker::CheckDelay)
                             .Field("MaxResponseTime", &InternetChecker::MaxResponseTime)
                             .Register();
}  // namespace

void InternetChecker::ResetStatics() {
  _internetAvailable = _exInternetStatus = true;
  InternetAvailabilityChanged = {};
}

std::vector<std::string> InternetChecker::Targets() const {
  std::vector<std::string> targets;
  for (const std::string* ip : {&IP1, &IP2, &IP3})
    if (!ip->empty()) targets.push_back(*ip);
  // One filled address on the object is enough to ignore the service settings.
  if (!targets.empty()) return targets;
  auto section = sdk::SdkConfig::Instance().Section("connectivity");
  if (auto it = section.find("targets"); it != section.end() && it->is_array())
    for (const auto& t : *it)
      if (t.is_string() && !t.get<std::string>().empty()) targets.push_back(t.get<std::string>());
  return targets;
}

void InternetChecker::Init() {
  initialized_ = true;
  if (!_isRunning) StartCoroutine(Check());
}

void InternetChecker::Update() {
  if (initialized_ && !_isRunning) StartCoroutine(Check());
}

engine::Coroutine InternetChecker::Check() {
  _isRunning = true;
  bool result = false;
  const auto targets = Targets();
  // With nothing to probe the verdict is online, even without a network interface.
  if (targets.empty()) {
    result = true;
  } else if (engine::Reachability::HasNetworkInterface()) {
    auto& reach = engine::Reachability::Instance();
    reach.SetTargets(targets);
    reach.SetTimeoutMs(static_cast<int>(MaxResponseTime * 1000));
    // Shared with the callback, so an answer that comes after the deadline still writes to live
    // memory.
    auto answer = std::make_shared<std::optional<bool>>();
    reach.Check([answer](bool reachable) { *answer = reachable; });
    // No answer in time leaves the result false. With the defaults a silent check waits about 3
    // seconds, then pauses 2, so verdicts come about 5 seconds apart.
    const double deadline = engine::Time::RealtimeSinceStartup() + MaxResponseTime;
    co_await engine::NextFrame();
    while (engine::Time::RealtimeSinceStartup() < deadline) {
      if (answer->has_value()) {
        result = **answer;
        break;
      }
      co_await engine::WaitForSecondsRealtime(0.05f);
    }
  }
  SetVerdict(result);
  // The flag stays set during this pause; clearing it earlier would let Update() start a new check
  // on the next frame.
  co_await engine::WaitForSecondsRealtime(CheckDelay);
  _isRunning = false;
}

void InternetChecker::SetVerdict(bool available) {
  // Stored before the event is raised, so listeners that call InternetAvailable() read the new
  // value.
  _internetAvailable = available;
  if (available == _exInternetStatus) return;
  _exInternetStatus = available;
  InternetAvailabilityChanged.Invoke(available);
}

}  // namespace Tessel
