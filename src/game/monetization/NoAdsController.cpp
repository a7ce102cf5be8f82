/*
 * Runs the remove-ads flow, reaching the screens through the PurchaseScreens hooks and the store
 * through IAPController. Buy and RestorePurchase show a waiting notice first and end in a callback
 * that shows the result. A successful purchase also goes through ActiveNoAds, which changes the
 * saved profile and tells the rest of the game. The notice hook, the analytics and the ads
 * provider may each be absent, and the flow then carries on without them.
 */
#include "monetization/NoAdsController.h"

#include "analytics/AnalyticController.h"
#include "framework/EventSystemServiceStatic.h"
#include "framework/ServiceProvider.h"
#include "monetization/AdsProvider.h"
#include "monetization/IAPController.h"
#include "monetization/PurchaseScreens.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

namespace {
const bool kRegistered = engine::ComponentType<NoAdsController>("NoAdsController")
                             .Field("dontDestroyOnLoad", &NoAdsController::dontDestroyOnLoad)
                             .Register();

void Notice(const std::string& text, bool closeButton) {
  if (auto& show = PurchaseScreens::Hooks().showNotice)
    show(text, closeButton);
  else
    engine::Log::Info("NoAdsController: {}", text);
}

void LogEvent(const std::string& name, const AnalyticController::Parameters& parameters) {
  if (AnalyticController* analytics = AnalyticController::Instance()) analytics->LogEvent(name, parameters);
}
}  // namespace

bool NoAdsController::IsNoAds() { return SaveController::LoadedSaveData().isNoAds; }

void NoAdsController::ActiveNoAds() {
  // The flag is set before the event goes out, so a listener that asks IsNoAds gets true.
  SaveController::LoadedSaveData().isNoAds = true;
  if (Tessel::AdsProvider* ads = Tessel::ServiceProvider::Ads()) ads->HideBanner();
  EventSystemServiceStatic::DispatchAll("ON_ACTIVE_NO_ADS");
}

void NoAdsController::AnalyticOpenNoAds() {
  LogEvent("open_remove_ads_dialog", {{"current_level", SaveController::PlayedLevel()}});
}

void NoAdsController::OpenAskPanel() {
  AnalyticOpenNoAds();
  IAPController* iap = IAPController::Instance();
  const std::string text =
      "Do you want to remove ads for " + (iap ? iap->GetNoAdsPrice() : std::string("$4.99"));
  if (auto& ask = PurchaseScreens::Hooks().askBuyNoAds)
    ask(text);
  else
    engine::Log::Info("NoAdsController: {}", text);
}

void NoAdsController::Buy() {
  Notice("Please wait...", true);
  IAPController* iap = IAPController::Instance();
  if (!iap) {
    Notice("Purchase failed!", true);
    return;
  }
  // The callback captures nothing and calls only static or free functions, so it does not depend
  // on this component still being alive.
  iap->BuyNoAds([](bool success) {
    if (!success) {
      Notice("Purchase failed!", true);
      return;
    }
    Notice("Thanks for purchase! <3", true);
    ActiveNoAds();
    // The success events carry the highest level reached, whereas "open_remove_ads_dialog" carries
    // PlayedLevel, so the two "current_level" values can differ.
    const int level = SaveController::highestLevel;
    LogEvent("purchase_remove_ads_succeeded", {{"current_level", level}});
    LogEvent("IAP_bundle_purchased_successfully", {{"bundle_name", "no_ads"}, {"current_level", level}});
  });
}

void NoAdsController::RestorePurchase() {
  Notice("Restoring...", false);
  IAPController* iap = IAPController::Instance();
  if (!iap) {
    Notice("Restore failed.", true);
    return;
  }
  iap->RestorePurchases(
      [](bool success) { Notice(success ? "Restore succeeded" : "Restore failed.", true); });
}
