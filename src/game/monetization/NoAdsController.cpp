#include "monetization/NoAdsController.h"

#include "framework/EventSystemServiceStatic.h"
#include "persistence/SaveController.h"

bool NoAdsController::IsNoAds() { return SaveController::LoadedSaveData().isNoAds; }

void NoAdsController::ActiveNoAds() {
  SaveController::LoadedSaveData().isNoAds = true;
  SaveController::Save();
  EventSystemServiceStatic::DispatchAll("ON_ACTIVE_NO_ADS");
}
