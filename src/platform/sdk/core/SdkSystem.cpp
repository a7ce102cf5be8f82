#include "platform/sdk/core/SdkSystem.h"

#include "platform/engine/Engine.h"
#include "platform/sdk/ads/AdNetwork.h"
#include "platform/sdk/ads/AdOverlay.h"
#include "platform/sdk/core/MainThreadQueue.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/core/Worker.h"
#include "platform/sdk/store/LocalStore.h"
#include "platform/sdk/store/StoreSheet.h"

namespace sdk {

SdkSystem::SdkSystem() {
  auto* engine = engine::Engine::TryCurrent();
  Worker::Instance().SetInline(engine && engine->Options().headless);
  SdkConfig::Instance().Reload();
}

SdkSystem::~SdkSystem() { Worker::Instance().SetInline(false); }

void SdkSystem::BeginFrame() {
  MainThreadQueue::Instance().Drain();
  auto& ads = AdNetwork::Instance();
  // Tested after the drain, so an ad started by a drained answer gets its overlay in the same
  // frame.
  if (ads.Current() || ads.VisibleBanner() || ads.MediationDebuggerOpen()) AdOverlay::Ensure();
  if (LocalStore::Instance().CurrentSheet()) StoreSheet::Ensure();
}

void SdkSystem::Advance(float, float unscaledDt) { AdNetwork::Instance().Advance(unscaledDt); }

}  // namespace sdk
