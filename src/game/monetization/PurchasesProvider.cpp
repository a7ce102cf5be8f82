/*
 * Carries a store purchase from request to recorded grant. Init gives the product list to the
 * local store, whose OnInitialized call supplies the two store pointers; until both are set,
 * buying and restoring do nothing and product lookups come back empty. A finished purchase enters
 * ProcessPurchase, which checks the granted list, offers the product to the handlers, and either
 * completes it or parks it in _unhandledPurchases for RetryRoutine. Ownership keys and the granted
 * list both live in preferences.
 */
#include "monetization/PurchasesProvider.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "analytics/AnalyticsProvider.h"
#include "framework/EventSystemServiceStatic.h"
#include "framework/GameConstant.h"
#include "framework/ServiceProvider.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/sdk/analytics/DesignEvents.h"
#include "platform/sdk/attribution/TokenAttribution.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/store/LocalStore.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/Prefs.h"

namespace Tessel {

namespace {
const bool kRegistered =
    engine::ComponentType<PurchasesProvider>("PurchasesProvider").Base<BasePurchasesProvider>().Register();

// Text that is not a JSON array reads as an empty list, and entries that are not strings are
// skipped, so damaged data does not stop purchases from being processed.
std::vector<std::string> GrantedList() {
  std::vector<std::string> out;
  const std::string text = engine::Prefs::GetString(PurchasesProvider::GRANTED_TRANSACTIONS_KEY, "");
  if (text.empty()) return out;
  auto parsed = engine::JsonReader::Parse(text, PurchasesProvider::GRANTED_TRANSACTIONS_KEY);
  if (!parsed || !parsed->is_array()) {
    engine::Log::Error("IAP: {} is not a list of transactions; read as empty",
                       PurchasesProvider::GRANTED_TRANSACTIONS_KEY);
    return out;
  }
  for (const auto& id : *parsed)
    if (id.is_string()) out.push_back(id);
  return out;
}
}  // namespace

// An empty id never counts as granted, so a purchase without a transaction id is offered to the
// handlers each time it arrives.
bool PurchasesProvider::Granted(const std::string& transactionId) {
  if (transactionId.empty()) return false;
  const auto list = GrantedList();
  return std::find(list.begin(), list.end(), transactionId) != list.end();
}

void PurchasesProvider::SetGranted(const std::string& transactionId, bool granted) {
  if (transactionId.empty()) return;
  auto list = GrantedList();
  // Erasing first keeps each id in the list once: granting "a" again in ["a","b"] gives ["b","a"].
  // The same line does the whole work of withdrawing a grant.
  std::erase(list, transactionId);
  if (granted) list.push_back(transactionId);
  engine::Prefs::SetString(GRANTED_TRANSACTIONS_KEY, engine::JsonText::Dump(nlohmann::json(list)));
}

void PurchasesProvider::Init() {
  std::vector<sdk::StoreProductDefinition> definitions;
  // The cast passes the number straight through, so PurchaseType must keep the same numbering as
  // sdk::StoreProductType.
  for (const auto& p : _settings.Products())
    definitions.push_back({p.Id, static_cast<sdk::StoreProductType>(p.Type)});
  sdk::LocalStore::Instance().Initialize(std::move(definitions), this);
}

void PurchasesProvider::OnDestroy() {
  auto& store = sdk::LocalStore::Instance();
  // The listener is cleared only if it is still this object, so a provider that registered later
  // keeps its callbacks.
  if (store.Listener() == this) store.SetListener(nullptr);
}

// Ownership is the presence of the key; its value is not looked at, so writing 0 would still count
// as owned.
bool PurchasesProvider::HasProduct(const std::string& productId) { return engine::Prefs::HasKey(productId); }

std::optional<sdk::StoreProduct> PurchasesProvider::Product(const std::string& productId) const {
  if (!IsStoreInit()) return std::nullopt;
  return _storeController->WithID(productId);
}

void PurchasesProvider::Buy(const std::string& productId) {
  if (!IsStoreInit()) return;
  const auto product = Product(productId);
  engine::Log::Info("IAP: Buy {} (found: {}, available to purchase: {})", productId, product.has_value(),
                    product && product->availableToPurchase);
  if (product && product->availableToPurchase) _storeController->InitiatePurchase(productId);
}

void PurchasesProvider::Restore() {
  if (!IsStoreInit()) return;
  // The desktop store restores like the phone one with a restore operation: the answer is
  // announced, and owned products are recorded first so the ownership check sees them.
  _storeProvider->RestoreTransactions([self = engine::Ref<PurchasesProvider>(this)](bool result) {
    // The answer may come after the provider is gone. Nothing is recorded then, but the completion
    // event still goes out, so whoever waits for it is not left hanging.
    PurchasesProvider* provider = self.Get();
    if (provider && result && provider->IsStoreInit()) {
      for (const auto& product : provider->_storeController->All())
        if (product.hasReceipt) engine::Prefs::SetInt(product.id, 1);
      engine::Prefs::Save();
    }
    engine::Log::Info("Restored Purchases with result: {}", result);
    EventSystemServiceStatic::DispatchAll("ON_RESTORE_PURCHASE_COMPLETE", {std::any(result)});
  });
}

// A product the store does not offer now has no price: the screens then show it as unavailable.
double PurchasesProvider::GetPrice(const std::string& productId) {
  const auto product = Product(productId);
  return product && product->availableToPurchase ? product->localizedPrice : -1;
}

std::string PurchasesProvider::GetPriceDisplay(const std::string& productId) {
  const auto product = Product(productId);
  return product && product->availableToPurchase ? product->localizedPriceString : "";
}

// Unlike the two price getters, this also answers for a product that is known but cannot be bought
// now.
std::string PurchasesProvider::GetISOCurrencyCode(const std::string& productId) {
  const auto product = Product(productId);
  return product ? product->isoCurrencyCode : "";
}

std::chrono::seconds PurchasesProvider::GetSubscriptionExpireTime(const std::string& productId) {
  SubscriptionActive(productId);
  return std::chrono::seconds::min();
}

bool PurchasesProvider::SubscriptionActive(const std::string& productId) {
  if (const auto product = Product(productId); product && product->hasReceipt)
    engine::Log::Error(
        "SubscriptionManager not available. Add SUBSCRIPTION_MANAGER define to get subscription info");
  return false;
}

void PurchasesProvider::OnInitialized(sdk::StoreController& controller,
                                      sdk::StoreExtensionProvider& extensions) {
  _storeController = &controller;
  _storeProvider = &extensions;
  // Both pointers are set before this call, so a handler of it can already look up prices or start
  // a purchase.
  InvokeInitializeComplete();
  // Reactivation is raised before the key is written: a handler asking HasProduct for the same
  // product on the first start after a reinstall gets false.
  for (const auto& product : controller.All()) {
    if (!product.hasReceipt) continue;
    InvokePurchaseReactivated(product.id);
    engine::Prefs::SetInt(product.id, 1);
  }
  engine::Prefs::Save();
  _initializationFinished = true;
}

// Failure is only logged. If the store never connected, the pointers stay null, so Buy and Restore
// return without an event and GetPrice gives -1.
void PurchasesProvider::OnInitializeFailed(sdk::InitializationFailureReason reason) {
  engine::Log::Error("IAP: OnInitializeFailed, reason: {}", sdk::ReasonName(reason));
}

void PurchasesProvider::OnInitializeFailed(sdk::InitializationFailureReason, const std::string& message) {
  engine::Log::Error("OnInitializeFailed InitializationFailureReason:{}", message);
}

// The loop does not stop at the first claim: later handlers still run, and one claim is enough to
// complete the purchase.
bool PurchasesProvider::OfferToHandlers(const std::string& productId) {
  bool claimed = false;
  for (const auto& handler : GetInvocationList())
    if (handler(productId)) claimed = true;
  return claimed;
}

void PurchasesProvider::RecordOwned(const std::string& productId) {
  // The key and the granted id are flushed together by this one Save, because SetGranted only sets
  // its text; the profile is saved after them.
  engine::Prefs::SetInt(productId, 1);
  engine::Prefs::Save();
  SaveController::Save();
}

sdk::PurchaseProcessingResult PurchasesProvider::ProcessPurchase(const sdk::StoreProduct& product) {
  if (Granted(product.transactionID)) {
    engine::Log::Warning("IAP: transaction {} of {} was granted before; completed without a second grant",
                         product.transactionID, product.id);
    // Ownership is written again in case the key was lost, but handlers and reports are skipped,
    // so a redelivered transaction brings no second reward or revenue event.
    RecordOwned(product.id);
    return sdk::PurchaseProcessingResult::Complete;
  }
  // Recorded before the handlers run, so the first flush of their grant carries it: a kill
  // after that flush cannot lead to a second grant when the store delivers the purchase again.
  SetGranted(product.transactionID, true);
  if (!OfferToHandlers(product.id)) {
    // The id is withdrawn because nobody gave the goods. Left in the list, it would make the next
    // delivery complete without any grant.
    SetGranted(product.transactionID, false);
    _unhandledPurchases.push_back(product);
    // One routine serves the whole queue, so a second unclaimed purchase joins the running one.
    // Pending keeps the transaction open in the store until ConfirmPendingPurchase.
    if (!retry_) retry_ = StartCoroutine(RetryRoutine());
    return sdk::PurchaseProcessingResult::Pending;
  }
  RecordOwned(product.id);
  ReportToAttribution(product);
  SendPurchaseEvents(product);
  return sdk::PurchaseProcessingResult::Complete;
}

void PurchasesProvider::ReportToAttribution(const sdk::StoreProduct& product) {
  AnalyticsProvider* analytics = ServiceProvider::Analytics();
  if (!analytics) return;
  const PurchasedProduct purchased{product.id,
                                   product.localizedPrice,
                                   product.localizedPriceString,
                                   product.isoCurrencyCode,
                                   product.transactionID,
                                   product.receipt};
  // A report that fails must not undo a paid purchase.
  try {
    analytics->LogPurchaseToTenjin(purchased);
  } catch (const std::exception& e) {
    engine::Log::Error("IAP: purchase report failed: {}", e.what());
  }
  analytics->LogPurchaseToAdjust(purchased);
}

void PurchasesProvider::SendPurchaseEvents(const sdk::StoreProduct& product) {
  const auto minor = static_cast<long long>(product.localizedPrice * 100);
  sdk::DesignEvents::Instance().Business(product.isoCurrencyCode, minor, "IAP", product.id, "");
  const std::string token = sdk::SdkConfig::Instance().String("token_attribution", "purchase_event_token");
  if (!token.empty()) sdk::TokenAttribution::Instance().TrackEvent(sdk::TokenEvent{.token = token});
}

engine::Coroutine PurchasesProvider::RetryRoutine() {
  while (!_unhandledPurchases.empty()) {
    co_await engine::WaitForSeconds(RETRY_SECONDS);
    // Going from the back makes erasing during the pass harmless: with three entries, removing
    // index 1 moves only the old index 2, which was already visited. Purchases that handlers add
    // meanwhile land at the end and wait for the next pass.
    for (size_t i = _unhandledPurchases.size(); i-- > 0;) {
      // A copy, because a handler may cause another purchase to be queued, and growing the vector
      // would invalidate a reference.
      const sdk::StoreProduct product = _unhandledPurchases[i];
      SetGranted(product.transactionID, true);
      if (!OfferToHandlers(product.id)) {
        SetGranted(product.transactionID, false);
        continue;
      }
      RecordOwned(product.id);
      // This is the late answer to the Pending that ProcessPurchase returned. It comes after
      // RecordOwned, so the grant is on record before the store closes the transaction.
      if (_storeController) _storeController->ConfirmPendingPurchase(product.id);
      ReportToAttribution(product);
      _unhandledPurchases.erase(_unhandledPurchases.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // Clearing the handle lets ProcessPurchase start a new routine for the next unclaimed purchase.
  retry_.reset();
}

void PurchasesProvider::OnPurchaseFailed(const sdk::StoreProduct& product,
                                         sdk::PurchaseFailureReason reason) {
  engine::Log::Warning("IAP: purchase of {} failed: {}", product.id, sdk::ReasonName(reason));
  EventSystemServiceStatic::DispatchAll(GameConstant::EVENT_BATCH_NAME::OnBuyIapFail);
}

}  // namespace Tessel
