#include "monetization/NoAdsController.h"

#include "framework/EventSystemServiceStatic.h"
#include "framework/ServiceProvider.h"
#include "monetization/AdsProvider.h"
#include "persistence/SaveController.h"
#include "platform/engine/Log.h"

bool NoAdsController::IsNoAds() { return SaveController::LoadedSaveData().isNoAds; }

void NoAdsController::ActiveNoAds() {
  SaveController::LoadedSaveData().isNoAds = true;
  SaveController::Save();
  if (Tessel::AdsProvider* ads = Tessel::ServiceProvider::Ads()) ads->HideBanner();
  EventSystemServiceStatic::DispatchAll("ON_ACTIVE_NO_ADS");
}

void NoAdsController::OpenAskPanel() {
  engine::Log::Warning("NoAdsController: no store connected, the no-ads purchase is not offered");
}

void NoAdsController::RestorePurchase() {
  engine::Log::Warning("NoAdsController: no store connected, nothing to restore");
}
