/*
 * Turns store products into saved rewards: coins, skins, tickets, the ad-free state and unlocked
 * levels. While the program starts, a static initialiser hands these functions to
 * PurchaseScreens::Hooks(), so the purchase flow can reach them without including this code.
 * Grant() picks the reward by product id, and the bundle functions can also be called directly.
 */
#include "screens/OfferGrants.h"

#include <charconv>

#include "framework/BaseRemoteConfigProvider.h"
#include "framework/EventSystemServiceStatic.h"
#include "framework/GameConstant.h"
#include "framework/ServiceProvider.h"
#include "monetization/NoAdsController.h"
#include "monetization/PurchaseScreens.h"
#include "monetization/PurchasesSettings.h"
#include "persistence/SaveController.h"
#include "platform/engine/Log.h"
#include "platform/sdk/analytics/DesignEvents.h"
#include "platform/storage/Prefs.h"
#include "screens/PopupAskBuyNoAds.h"
#include "screens/PurchaseNotices.h"
#include "skins/SkinHelper.h"

using Tessel::PurchasesSettings;

namespace {
constexpr int kDefaultGoldReward = 15000;

const bool kHooksBound = [] {
  PurchaseScreens& hooks = PurchaseScreens::Hooks();
  hooks.showNotice = [](const std::string& text, bool closeButton) {
    PurchaseNotices::Show(text, closeButton);
  };
  hooks.askBuyNoAds = [](const std::string& text) {
    if (PopupAskBuyNoAds* ask = PopupAskBuyNoAds::Instance())
      ask->Show(text);
    else
      engine::Log::Warning("PopupAskBuyNoAds: no question popup to show \"{}\"", text);
  };
  hooks.restoreBundle = &OfferGrants::RestoreBundle;
  hooks.restoreUnlockAll = &OfferGrants::RestoreUnlockAll;
  hooks.grantPurchase = &OfferGrants::Grant;
  return true;
}();
}  // namespace

int OfferGrants::BundleGoldReward() {
  Tessel::BaseRemoteConfigProvider* rc = Tessel::ServiceProvider::RemoteConfig();
  const std::string text = rc ? rc->GetParameter("vc_reward_iap").value_or("") : "";
  int value = 0;
  // The whole text has to be one integer that fits an int. "20000" is accepted, while "20000
  // coins" leaves end short of the last character and an oversized number sets ec, so both pay the
  // default.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    engine::Log::Error("vc_reward_iap \"{}\" is not a whole number; bundle 1 pays {}", text,
                       kDefaultGoldReward);
    return kDefaultGoldReward;
  }
  return value;
}

void OfferGrants::GrantBundle1(int gold) {
  SaveController::AddCoin(gold);
  sdk::DesignEvents::Instance().Resource(sdk::ResourceFlow::Source, "Coin", gold, "IAP", "Bundle1");
  RestoreBundle();
}

// Kept apart from the coins so that restoring an owned bundle does not pay them again.
void OfferGrants::RestoreBundle() {
  SkinHelper::UnlockAllSkin();
  NoAdsController::ActiveNoAds();
  SaveController::SetBoughtBundle();
}

// The tickets are added to the balance, so calling this twice for one purchase grants 60 instead
// of 30.
void OfferGrants::GrantBundle2() {
  NoAdsController::ActiveNoAds();
  SaveController::AddSkipAdTicket(SKIP_ADS_TICKET_BUNDLE_2);
}

void OfferGrants::GrantBundle3() {
  NoAdsController::ActiveNoAds();
  SaveController::AddSkipAdTicket(SKIP_ADS_TICKET_BUNDLE_3);
  // Read into the doubled-reward flag when the save controller is created again.
  engine::Prefs::SetInt(GameConstant::PLAYERPREF_KEY::isX2Coin, 1);
  engine::Prefs::Save();
}

void OfferGrants::RestoreUnlockAll() {
  // The flag is set and saved before the event goes out, so listeners that read the save data
  // already find the levels unlocked.
  SaveController::turnBaseSaveData.unlockAllLevel = true;
  SaveController::turnBaseSaveData.Save();
  EventSystemServiceStatic::DispatchAll("ON_BUY_BUNDLE_UNLOCK_ALL_LEVEL");
}

void OfferGrants::Grant(const std::string& productId) {
  engine::Log::Info("OfferGrants: granting {} with no offer screen waiting", productId);
  if (productId == PurchasesSettings::RemoveAdsId())
    NoAdsController::ActiveNoAds();
  else if (productId == PurchasesSettings::BUNDLE_1)
    GrantBundle1(BundleGoldReward());
  else if (productId == PurchasesSettings::BUNDLE_2)
    GrantBundle2();
  else if (productId == PurchasesSettings::BUNDLE_3)
    GrantBundle3();
  else if (productId == PurchasesSettings::BUNDLE_UNLOCK_ALL_LEVELS)
    RestoreUnlockAll();
}
