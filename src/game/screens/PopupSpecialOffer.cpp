/*
 * Sells three packages through tabs that disappear as they are bought. Show wires everything once
 * through Init and then lets RefreshUi load the packs and decide from the saved purchases which
 * tabs stay. A tab's buy button comes back to OnBuy, which sends the ad removal to NoAdsController
 * and the two bundles to IAPController. A bundle's answer grants the goods and refreshes the tabs,
 * while the ad removal is reported by the ON_ACTIVE_NO_ADS event.
 */
#include "screens/PopupSpecialOffer.h"

#include <algorithm>

#include "analytics/AnalyticController.h"
#include "framework/EventSystemServiceStatic.h"
#include "monetization/IAPController.h"
#include "monetization/NoAdsController.h"
#include "monetization/PurchasesSettings.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "screens/OfferGrants.h"
#include "screens/PurchaseNotices.h"
#include "screens/SpecialOfferTab.h"
#include "screens/TopCanvas.h"

using Tessel::PurchasesSettings;

namespace {
const bool kRegistered = engine::ComponentType<PopupSpecialOffer>("PopupSpecialOffer")
                             .Base<BasePopup>()
                             .Field("noAdsTab", &PopupSpecialOffer::noAdsTab)
                             .Field("bundle1Tab", &PopupSpecialOffer::bundle1Tab)
                             .Field("bundle2Tab", &PopupSpecialOffer::bundle2Tab)
                             .Field("closeButton", &PopupSpecialOffer::closeButton)
                             .Register();

// The numbering differs by one: bundle 1 of this popup is bundle 2 of OfferGrants, and bundle 2 is
// bundle 3. The two asserts stop the build if the ticket counts of the popup and the grants drift
// apart.
static_assert(PopupSpecialOffer::skipAdsTicketBundle1 == OfferGrants::SKIP_ADS_TICKET_BUNDLE_2);
static_assert(PopupSpecialOffer::skipAdsTicketBundle2 == OfferGrants::SKIP_ADS_TICKET_BUNDLE_3);

bool Bought(const std::string& id) {
  const auto& packs = SaveController::boughtPackId;
  return std::find(packs.begin(), packs.end(), id) != packs.end();
}

void SetTab(const engine::Ref<SpecialOfferTab>& tab, bool visible) {
  if (SpecialOfferTab* t = tab.Get()) t->gameObject()->SetActive(visible);
}

void LogEvent(const std::string& name, const AnalyticController::Parameters& parameters) {
  if (AnalyticController* analytics = AnalyticController::Instance()) analytics->LogEvent(name, parameters);
}

// Any id other than BUNDLE_2 comes out as "fast_track", so it must be asked only about the two
// bundles; OnBuy deals with the ad removal before it gets here.
const char* BundleName(const std::string& packId) {
  return packId == PurchasesSettings::BUNDLE_2 ? "rewards_master" : "fast_track";
}
}  // namespace

PopupSpecialOffer* PopupSpecialOffer::Instance() {
  TopCanvas* top = TopCanvas::Instance();
  return top ? top->popupSpecialOffer.Get() : nullptr;
}

void PopupSpecialOffer::OnDestroy() {
  if (listening_)
    EventSystemServiceStatic::RemoveListener(this, "ON_ACTIVE_NO_ADS", &PopupSpecialOffer::OnActiveNoAds);
}

void PopupSpecialOffer::Init() {
  // Init runs at each showing; without this guard a second showing would add the listener and the
  // close handler again.
  if (inited) return;
  inited = true;
  // On the first showing, as the popup starts, but at once: an answer of the store may arrive
  // before the frame in which a newly shown popup would start.
  EventSystemServiceStatic::AddListener(this, "ON_ACTIVE_NO_ADS", &PopupSpecialOffer::OnActiveNoAds);
  listening_ = true;
  if (engine::Button* b = closeButton.Get()) b->onClick.Add([this] { Hide(); });
  // The tabs keep this callback, so it holds a Ref and does nothing once the popup is gone.
  auto onBuy = [self = engine::Ref<PopupSpecialOffer>(this)](const std::string& id) {
    if (PopupSpecialOffer* p = self.Get()) p->OnBuy(id);
  };
  for (const auto& tab : {noAdsTab, bundle1Tab, bundle2Tab})
    if (SpecialOfferTab* t = tab.Get()) t->SetCallbackBuy(onBuy);
}

void PopupSpecialOffer::Show() {
  BasePopup::Show();
  transform()->SetAsLastSibling();
  Init();
  RefreshUi();
}

void PopupSpecialOffer::RefreshUi() {
  // Prices are read again on each showing: the store may have connected since the last one.
  if (SpecialOfferTab* t = noAdsTab.Get()) t->LoadPack(PurchasesSettings::RemoveAdsId());
  if (SpecialOfferTab* t = bundle1Tab.Get()) t->LoadPack(PurchasesSettings::BUNDLE_2);
  if (SpecialOfferTab* t = bundle2Tab.Get()) t->LoadPack(PurchasesSettings::BUNDLE_3);
  // Ownership has two sources: NoAdsController for the ad removal, and the saved list of bought
  // pack ids for the bundles.
  const bool noAds = NoAdsController::IsNoAds();
  const bool has2 = Bought(PurchasesSettings::BUNDLE_2), has3 = Bought(PurchasesSettings::BUNDLE_3);
  SetTab(noAdsTab, !noAds);
  SetTab(bundle1Tab, !has2);
  SetTab(bundle2Tab, !has3);
  // Reached from Show too, so opening the popup with everything owned closes it again at once.
  if (has3 && noAds && has2) Hide();
}

void PopupSpecialOffer::ShowOnlyThirdPackage() {
  if (Bought(PurchasesSettings::BUNDLE_3)) return;
  // Show makes each unbought tab visible, so the other two must be switched off after it, not
  // before. A later RefreshUi brings them back if they are still unbought.
  Show();
  SetTab(noAdsTab, false);
  SetTab(bundle1Tab, false);
  if (AnalyticController* analytics = AnalyticController::Instance())
    analytics->LogEvent("fast_track_coin_booster_displayed");
}

void PopupSpecialOffer::OnBuy(const std::string& packId) {
  const int level = SaveController::highestLevel;
  if (packId == PurchasesSettings::RemoveAdsId()) {
    if (NoAdsController* controller = NoAdsController::Instance()) controller->Buy();
    LogEvent("IAP_bundle_clicked", {{"bundle_name", "no_ads"}, {"current_level", level}});
    // No answer is awaited here: the tab goes when ON_ACTIVE_NO_ADS arrives.
    return;
  }
  PurchaseNotices::Show(PurchaseNotices::WAIT, false);
  LogEvent("IAP_bundle_clicked", {{"bundle_name", BundleName(packId)}, {"current_level", level}});
  IAPController* iap = IAPController::Instance();
  if (!iap) {
    // The player still gets a result after the wait notice when there is no purchase controller.
    PurchaseNotices::ShowResult(false);
    return;
  }
  // packId is captured by value because the answer may come after the caller's string is gone.
  iap->BuyProductID(packId, [self = engine::Ref<PopupSpecialOffer>(this), packId](bool success) {
    PurchaseNotices::ShowResult(success);
    if (!success) return;
    // The goods are granted without touching the popup, so a purchase counts even if the popup was
    // destroyed in the meantime.
    if (packId == PurchasesSettings::BUNDLE_2)
      OfferGrants::GrantBundle2();
    else if (packId == PurchasesSettings::BUNDLE_3)
      OfferGrants::GrantBundle3();
    const char* name = BundleName(packId);
    LogEvent("IAP_bundle_purchased_successfully",
             {{"bundle_name", name}, {"current_level", SaveController::highestLevel}});
    // Adjust tokens are looked up under names of their own, not those BundleName returns.
    AnalyticController::SendEventToAdjust(AnalyticController::GetAdjustToken(
        packId == PurchasesSettings::BUNDLE_2 ? "reward_master" : "fast_track_coin_booster"));
    // Last, so the tabs are drawn from the purchases as the grant left them.
    if (PopupSpecialOffer* p = self.Get()) p->RefreshUi();
  });
}

// Touches one tab only; the check that closes a fully owned offer sits in RefreshUi.
void PopupSpecialOffer::OnActiveNoAds() { SetTab(noAdsTab, false); }
