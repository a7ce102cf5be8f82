#include "platform/sdk/core/SdkSystem.h"

#include "platform/sdk/ads/AdNetwork.h"
#include "platform/sdk/ads/AdOverlay.h"
#include "platform/sdk/core/MainThreadQueue.h"

namespace sdk {

void SdkSystem::BeginFrame() {
  MainThreadQueue::Instance().Drain();
  auto& ads = AdNetwork::Instance();
  if (ads.Current() || ads.VisibleBanner() || ads.MediationDebuggerOpen()) AdOverlay::Ensure();
}

void SdkSystem::Advance(float, float unscaledDt) { AdNetwork::Instance().Advance(unscaledDt); }

}  // namespace sdk
