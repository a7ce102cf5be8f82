/*
 * Stands between the offer screens and the purchases service. Start hooks the controller to the
 * store and to the restore and failure events; a purchase request then waits in onBuy until
 * OnPurchaseFinish or OnPurchaseFailed answers it. A finished product that nobody is waiting for
 * goes to the grant hook of PurchaseScreens instead. Products already owned are applied by
 * CheckProductHasNoAdsOrBundle, and price texts stay placeholders or empty until inited is set.
 */
#include "monetization/IAPController.h"

#include <stdexcept>

#include "framework/EventSystemServiceStatic.h"
#include "framework/GameConstant.h"
#include "framework/ServiceProvider.h"
#include "monetization/BasePurchasesProvider.h"
#include "monetization/NoAdsController.h"
#include "monetization/PurchaseScreens.h"
#include "monetization/PurchasesSettings.h"
#include "persistence/SaveController.h"
#include "platform/device/NumberFormat.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

using Tessel::BasePurchasesProvider;
using Tessel::PurchasesSettings;
using Tessel::ServiceProvider;

namespace {
const bool kRegistered = engine::ComponentType<IAPController>("IAPController")
                             .Field("dontDestroyOnLoad", &IAPController::dontDestroyOnLoad)
                             .Register();
}  // namespace

void IAPController::Start() {
  EventSystemServiceStatic::AddListener(this, "ON_RESTORE_PURCHASE_COMPLETE",
                                        &IAPController::OnRestorePurchaseComplete);
  EventSystemServiceStatic::AddListener(this, GameConstant::EVENT_BATCH_NAME::OnBuyIapFail,
                                        &IAPController::OnPurchaseFailed);
  BasePurchasesProvider* purchases = ServiceProvider::Purchases();
  // With no purchases service only the two event listeners stay active: inited remains false, so
  // price texts stay placeholders and purchase requests fail at once.
  if (!purchases) return;
  // The handler holds a Ref, so once the controller is gone it answers false and leaves the
  // purchase unclaimed.
  purchaseFinishToken_ =
      purchases->AddPurchaseFinish([self = engine::Ref<IAPController>(this)](const std::string& id) {
        IAPController* c = self.Get();
        return c && c->OnPurchaseFinish(id);
      });
  purchases->InitializeComplete.Add(this, &IAPController::OnInitComplete);
  if (purchases->InitializationFinished()) {
    // The store was ready before this controller started: its ready notice has gone by.
    inited = true;
    CheckProductHasNoAdsOrBundle();
  } else {
    // Needed only while the store is still connecting, when products it already shows as bought
    // are announced one by one. In the other branch the direct ownership check takes its place.
    purchases->PurchaseReactivated.Add(this, &IAPController::OnPurchaseReactivated);
    reactivatedSubscribed_ = true;
  }
}

void IAPController::OnSingletonDestroy() {
  EventSystemServiceStatic::RemoveListener(this, "ON_RESTORE_PURCHASE_COMPLETE",
                                           &IAPController::OnRestorePurchaseComplete);
  EventSystemServiceStatic::RemoveListener(this, GameConstant::EVENT_BATCH_NAME::OnBuyIapFail,
                                           &IAPController::OnPurchaseFailed);
  if (BasePurchasesProvider* purchases = ServiceProvider::Purchases()) {
    // Token 0 means that Start never subscribed, for example because there was no purchases
    // service then.
    if (purchaseFinishToken_) purchases->RemovePurchaseFinish(purchaseFinishToken_);
    purchases->InitializeComplete.Remove(this, &IAPController::OnInitComplete);
    if (reactivatedSubscribed_)
      purchases->PurchaseReactivated.Remove(this, &IAPController::OnPurchaseReactivated);
  }
}

void IAPController::BuyNoAds(Callback callback) {
  BuyProductID(PurchasesSettings::RemoveAdsId(), std::move(callback));
}
void IAPController::BuyBundle(Callback callback) {
  BuyProductID(PurchasesSettings::BUNDLE_1, std::move(callback));
}
void IAPController::BuyBundleUnlockAll(Callback callback) {
  BuyProductID(PurchasesSettings::BUNDLE_UNLOCK_ALL_LEVELS, std::move(callback));
}

void IAPController::BuyProductID(const std::string& productId, Callback callback) {
  // Stored before the checks below, because OnPurchaseFailed answers through onBuy; set any later,
  // the immediate failure would not reach the caller.
  onBuy = std::move(callback);
  onBuyProduct_ = productId;
  BasePurchasesProvider* purchases = ServiceProvider::Purchases();
  // Without a connected store the request could never be answered, and the screens wait behind
  // a notice some of them give no close button: it fails at once instead.
  if (!purchases || !purchases->InitializationFinished() || purchases->GetPriceDisplay(productId).empty()) {
    engine::Log::Warning("IAP: {} cannot be bought now (store not ready or product unavailable)", productId);
    OnPurchaseFailed();
    return;
  }
  purchases->Buy(productId);
}

void IAPController::RestorePurchases(Callback callback) {
  onRestore = std::move(callback);
  BasePurchasesProvider* purchases = ServiceProvider::Purchases();
  if (!purchases || !purchases->InitializationFinished()) {
    engine::Log::Warning("IAP: restore asked while the store is not connected");
    if (onRestore) onRestore(false);
    return;
  }
  purchases->Restore();
}

// The order matters: the pack is saved first, so listeners of OnBuyIap and the callback that
// follows already find it among the bought packs.
bool IAPController::OnPurchaseFinish(const std::string& productId) {
  SaveController::AddBoughtPackId(productId);
  EventSystemServiceStatic::DispatchAll(GameConstant::EVENT_BATCH_NAME::OnBuyIap);
  // The product must match, since a purchase other than the requested one can finish. If a screen
  // waits for bundle 1 and remove-ads finishes, the grant hook gets remove-ads and the bundle 1
  // request goes on waiting.
  if (onBuy && onBuyProduct_ == productId) {
    // Emptying the request before the call lets the callback start another purchase at once;
    // clearing it afterwards would wipe the new request.
    Callback callback = std::move(onBuy);
    onBuy = nullptr;
    onBuyProduct_.clear();
    callback(true);
  } else if (auto& grant = PurchaseScreens::Hooks().grantPurchase) {
    grant(productId);
  } else {
    engine::Log::Warning("IAP: {} finished with no screen to grant it", productId);
  }
  // Claimed: the pack is recorded and granted, so the store may complete it.
  return true;
}

// The failure event names no product, so it always ends the request in progress. With none
// waiting, or after it has been answered, the event is ignored.
void IAPController::OnPurchaseFailed() {
  if (!onBuy) return;
  Callback callback = std::move(onBuy);
  onBuy = nullptr;
  onBuyProduct_.clear();
  callback(false);
}

void IAPController::OnRestorePurchaseComplete(bool result) {
  // Ownership is applied before the callback, so the screen that asked for the restore sees its
  // effects already in place.
  CheckProductHasNoAdsOrBundle();
  if (onRestore) onRestore(result);
}

void IAPController::OnPurchaseReactivated(const std::string&) {
  // Runs once for each product announced, so a waiting restore callback can be called with true
  // several times.
  CheckProductHasNoAdsOrBundle();
  if (onRestore) onRestore(true);
}

// Nothing records that a product was already applied: each call repeats the action for every owned
// product, so the no-ads switch and both restore hooks must tolerate being run again.
void IAPController::CheckProductHasNoAdsOrBundle() {
  BasePurchasesProvider* purchases = ServiceProvider::Purchases();
  if (!purchases) return;
  auto& hooks = PurchaseScreens::Hooks();
  if (purchases->HasProduct(PurchasesSettings::RemoveAdsId())) NoAdsController::ActiveNoAds();
  if (purchases->HasProduct(PurchasesSettings::BUNDLE_1) && hooks.restoreBundle) hooks.restoreBundle();
  if (purchases->HasProduct(PurchasesSettings::BUNDLE_UNLOCK_ALL_LEVELS) && hooks.restoreUnlockAll)
    hooks.restoreUnlockAll();
}

std::string IAPController::PriceOr(const std::string& productId, const std::string& placeholder) const {
  BasePurchasesProvider* purchases = ServiceProvider::Purchases();
  if (!inited || !purchases) return placeholder;
  // Once the store is ready its text is passed on unchanged, even when empty; the placeholder
  // covers only the time before that.
  return purchases->GetPriceDisplay(productId);
}

std::string IAPController::GetNoAdsPrice() const {
  return PriceOr(PurchasesSettings::RemoveAdsId(), "$4.99");
}
std::string IAPController::GetBundlePrice() const { return PriceOr(PurchasesSettings::BUNDLE_1, "N/A"); }
std::string IAPController::GetBundleUnlockAllLevelPrice() const {
  return PriceOr(PurchasesSettings::BUNDLE_UNLOCK_ALL_LEVELS, "N/A");
}

std::string IAPController::GetBundleBeforeSalePrice() const {
  return GetBeforeSalePrice(PurchasesSettings::BUNDLE_1, 40);
}

// Works back from the sale price to the full one: a price of 6.00 at 40 percent off gives 6.00 /
// (1 - 0.4) = 10.00. salePercent must stay below 100, where the divisor becomes zero.
std::string IAPController::GetBeforeSalePrice(const std::string& packId, double salePercent) const {
  BasePurchasesProvider* purchases = ServiceProvider::Purchases();
  if (!inited || !purchases) return "";
  try {
    const double price = purchases->GetPrice(packId);
    const std::string iso = purchases->GetISOCurrencyCode(packId);
    // A negative price is the provider's sign for "not available". The exceptions thrown here do
    // not leave the method: the handler below turns them into a log entry and an empty text.
    if (price < 0) throw std::runtime_error("no price for " + packId);
    if (!engine::NumberFormat::KnowsCurrency(iso))
      throw std::runtime_error("no culture uses currency '" + iso + "'");
    return engine::NumberFormat::CurrencyText(price / (1 - salePercent / 100), iso);
  } catch (const std::exception& e) {
    engine::Log::Error("Error when get bund old price, {}", e.what());
    return "";
  }
}
