/*
 * Answers start and load calls through the listener before they return, so SetListener has to come
 * first; without a listener nothing is reported.
 */
#include "platform/sdk/ads/NoFillAdNetwork.h"

namespace sdk {

NoFillAdNetwork& NoFillAdNetwork::Shared() {
  static NoFillAdNetwork network;
  return network;
}

void NoFillAdNetwork::Start() {
  if (listener_) listener_->OnSdkStarted(AdSdkConfiguration{});
}

void NoFillAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
  if (listener_) listener_->OnAdLoadFailed(format, adUnitId, AdError{AdError::NoFill, kNoFillMessage});
}

void NoFillAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition, engine::Color) {
  Load(AdFormat::Banner, adUnitId);
}

}  // namespace sdk
