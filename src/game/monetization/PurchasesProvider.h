#pragma once
// The purchases provider bound to the store (sdk::LocalStore): connects with the product list,
// records owned products as preference keys (the product id, value 1), offers every finished
// purchase to the PurchaseFinish handlers, completes claimed ones and retries unclaimed ones
// every 5 s of game time. A transaction is granted once: its id is recorded with the grant, so
// one the store delivers again (the game was killed before the store heard the answer) is only
// completed. The store's answers arrive on the main thread.
#include <optional>
#include <string>
#include <vector>

#include "monetization/BasePurchasesProvider.h"
#include "monetization/PurchasesSettings.h"
#include "platform/engine/Coroutine.h"
#include "platform/sdk/store/StoreListener.h"

namespace Tessel {

class PurchasesProvider : public BasePurchasesProvider, public sdk::StoreListener {
 public:
  // Preference key of the transaction ids already granted (a JSON array).
  static constexpr const char* GRANTED_TRANSACTIONS_KEY = "store_granted_transactions";
  static constexpr float RETRY_SECONDS = 5;

  PurchasesSettings _settings;
  sdk::StoreController* _storeController = nullptr;
  sdk::StoreExtensionProvider* _storeProvider = nullptr;
  std::vector<sdk::StoreProduct> _unhandledPurchases;

  void Init() override;
  bool HasProduct(const std::string& productId) override;
  void Buy(const std::string& productId) override;
  void Restore() override;
  double GetPrice(const std::string& productId) override;
  std::string GetPriceDisplay(const std::string& productId) override;
  std::string GetISOCurrencyCode(const std::string& productId) override;
  std::chrono::seconds GetSubscriptionExpireTime(const std::string& productId) override;
  bool SubscriptionActive(const std::string& productId) override;

  bool IsStoreInit() const { return _storeController && _storeProvider; }
  bool RetryRunning() const { return retry_.has_value(); }

  // The store's callbacks.
  void OnInitialized(sdk::StoreController& controller, sdk::StoreExtensionProvider& extensions) override;
  void OnInitializeFailed(sdk::InitializationFailureReason reason) override;
  void OnInitializeFailed(sdk::InitializationFailureReason reason, const std::string& message) override;
  sdk::PurchaseProcessingResult ProcessPurchase(const sdk::StoreProduct& product) override;
  void OnPurchaseFailed(const sdk::StoreProduct& product, sdk::PurchaseFailureReason reason) override;

  void OnDestroy() override;

 private:
  std::optional<sdk::StoreProduct> Product(const std::string& productId) const;
  // Offers the id to every handler (all of them); true when any claimed it.
  bool OfferToHandlers(const std::string& productId);
  // Writes the ownership key and the granted transaction together, with the profile.
  void RecordOwned(const std::string& productId);
  void ReportToAttribution(const sdk::StoreProduct& product);
  void SendPurchaseEvents(const sdk::StoreProduct& product);
  engine::Coroutine RetryRoutine();

  static bool Granted(const std::string& transactionId);
  static void SetGranted(const std::string& transactionId, bool granted);

  std::optional<engine::CoroutineHandle> retry_;
};

}  // namespace Tessel
