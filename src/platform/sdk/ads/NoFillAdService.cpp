/*
 * Reports the start and each unfilled load straight to the listener, inside the call itself; calls
 * made before SetListener get no answer.
 */
#include "platform/sdk/ads/NoFillAdService.h"

namespace sdk {

NoFillAdService& NoFillAdService::Shared() {
  static NoFillAdService service;
  return service;
}

void NoFillAdService::Start() {
  if (listener_) listener_->OnSdkStarted(AdSdkConfiguration{});
}

void NoFillAdService::Load(AdFormat format, const std::string& unit) {
  if (listener_) listener_->OnAdLoadFailed(format, unit, AdError{kNoFillCode, "NoFill", "No fill"});
}

void NoFillAdService::CreateBanner(const std::string& unit, BannerPosition) { Load(AdFormat::Banner, unit); }

}  // namespace sdk
