/*
 * Sends a rewarded offer down one of three paths: a ticket pays at once, an available video pays
 * when its callback reports a reward, and otherwise the notice popup is told of the failure. While
 * a video runs, isWatchingAds lets OnApplicationQuit log it as closed without reward.
 */
#include "screens/AdHelper.h"

#include "analytics/AnalyticController.h"
#include "framework/ServiceProvider.h"
#include "monetization/AdsProvider.h"
#include "persistence/SaveController.h"
#include "screens/PopupAdNotify.h"
#include "session/Utilities.h"

bool AdHelper::isWatchingAds = false;
const bool kAdStaticsReset = engine::StaticResets::Add("AdHelper", [] { AdHelper::isWatchingAds = false; });

namespace {
// The session's rewarded offers (hints) come through this gate as well.
const bool kGateRegistered = Utilities::SetRewardGate(&AdHelper::ShowRewardAds);
}  // namespace

namespace {
void LogEvent(const char* name) {
  if (AnalyticController* analytics = AnalyticController::Instance()) analytics->LogEvent(name);
}
}  // namespace

void AdHelper::ShowRewardAds(std::function<void()> onSuccess) {
  // Tested before the ad provider, so a ticket holder is paid even when no video is available.
  if (SaveController::HasSkipAdTicket()) {
    SaveController::ConsumeSkipAdTicket();
    if (onSuccess) onSuccess();
    return;
  }
  Tessel::AdsProvider* ads = Tessel::ServiceProvider::Ads();
  if (!ads || !ads->RVAvailable()) {
    PopupAdNotify::NotifyFailed();
    return;
  }
  // Raised before ShowRV, so a callback that ran at once would still leave the flag false.
  isWatchingAds = true;
  LogEvent("rv_button_click");
  ads->ShowRV("", [onSuccess = std::move(onSuccess)](bool rewarded) {
    isWatchingAds = false;
    if (rewarded) {
      if (PopupAdNotify* notify = PopupAdNotify::Instance()) notify->OnSuccess();
      if (onSuccess) onSuccess();
    } else {
      if (PopupAdNotify* notify = PopupAdNotify::Instance()) notify->OnCloseWhileWatching();
      LogEvent("rewarded_closed_no_reward");
    }
  });
}

void AdHelper::OnApplicationQuit() {
  if (isWatchingAds) LogEvent("rewarded_closed_no_reward");
}
#include "platform/engine/StaticResets.h"
