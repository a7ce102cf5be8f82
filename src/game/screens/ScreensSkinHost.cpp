/*
 * Answers the skin screens' requests by forwarding them to the game's own services, looked up at
 * the time of the call. Where one is missing, the call does nothing, logs, or returns a default. A
 * single static host installs itself during static initialisation.
 */
#include "screens/ScreensSkinHost.h"

#include "config/GameConfig.h"
#include "framework/ServiceProvider.h"
#include "monetization/AdsProvider.h"
#include "monetization/NoAdsController.h"
#include "platform/engine/Log.h"
#include "screens/AdHelper.h"
#include "screens/PopupAdNotify.h"
#include "session/GameController.h"

namespace {
ScreensSkinHost host;
// Must stay below `host`: objects in one source file are initialised in order, so the host is
// constructed before it is installed.
const bool kInstalled = SkinHost::Install(&host);
}  // namespace

void ScreensSkinHost::ShowRewardAds(std::function<void()> onSuccess) {
  AdHelper::ShowRewardAds(std::move(onSuccess));
}

void ScreensSkinHost::GoToMainMenu() {
  if (GameController* game = GameController::Instance()) game->GoToMainMenu();
}

void ScreensSkinHost::ShowNotice(const std::string& message) {
  if (PopupAdNotify* notice = PopupAdNotify::Instance())
    notice->Show(message);
  else
    engine::Log::Warning("Notice without a notice popup: {}", message);
}

bool ScreensSkinHost::XmasEnable() const {
  GameConfig* config = GameConfig::Instance();
  return config && config->XmasEnable;
}

std::pair<int, int> ScreensSkinHost::SkinFillingBar() const {
  GameConfig* config = GameConfig::Instance();
  // A list with fewer than two entries falls back as a pair; entries after the second are ignored.
  if (!config || config->skin_filling_bar.size() < 2) return {15, 23};
  return {config->skin_filling_bar[0], config->skin_filling_bar[1]};
}

void ScreensSkinHost::RequestInterstitial() {
  GameConfig* config = GameConfig::Instance();
  if (NoAdsController::IsNoAds() || !config || config->allow_bannerinter != 1) return;
  if (Tessel::AdsProvider* ads = Tessel::ServiceProvider::Ads()) ads->ShowInter();
}
