/*
 * Answers the current city time from an installed source if there is one, otherwise from the
 * cached timer of the service provider's TimeProvider.
 */
#include "city/TrustedClock.h"

#include <stdexcept>

#include "framework/ServiceProvider.h"
#include "platform/engine/StaticResets.h"
#include "services/TimeProvider.h"

namespace Tessel::CityBuildingModule {
namespace {
const bool kReset = engine::StaticResets::Add("CityTrustedClock", [] { TrustedClock::SetSource(nullptr); });
}

engine::DateTime TrustedClock::Now() {
  if (source_) return source_();
  auto* provider = ServiceProvider::TimeProvider();
  if (!provider) throw std::runtime_error("Timer wasnt inited");
  return provider->CashedTimer();
}

// Turns Now's exception into false; out keeps its old value when Now throws.
bool TrustedClock::TryNow(engine::DateTime& out) {
  try {
    out = Now();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace Tessel::CityBuildingModule
