#pragma once
// The local store behind the game's purchases provider: products with localized prices, a
// purchase sheet the player answers ("Buy" / "Cancel"), failures on demand, deferred payments,
// restore, and a ledger file (StoreLedger) that keeps paid and owned products across runs and
// lost profiles. A paid transaction the game has not completed is delivered again after the next
// connection, so a purchase is never lost to a kill between payment and grant. Store-side work
// runs on the service worker; every answer reaches the listener through MainThreadQueue.
//
// Settings section "store":
//   "remove_ads_product" (the remove-ads store id), "initialize" ("ready", or a failure reason:
//   "PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown"), "initialize_message",
//   "init_latency_seconds" (0.3), "purchase_latency_seconds" (0.5), "approve_after_seconds" (3,
//   for deferred payments), "restore_latency_seconds" (0.5), "restore_succeeds" (true),
//   "buyer": who answers a purchase — "player" (the sheet; the default in a window), "approve"
//   (the default headless), "cancel", "decline", "pending" (deferred, approved later),
//   "duplicate"; "products": {id: {"price", "currency", "title", "price_string", "available",
//   "buyer"}} — a product missing there is not available. Calls are recorded in
//   analytics/store.jsonl.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/store/StoreLedger.h"
#include "platform/sdk/store/StoreListener.h"

namespace sdk {

class LocalStore final : public StoreController, public StoreExtensionProvider {
 public:
  static LocalStore& Instance();

  // Connects with these products; answered by OnInitialized or the two OnInitializeFailed forms.
  void Initialize(std::vector<StoreProductDefinition> products, StoreListener* listener);
  // Where answers go from now on; null holds them (paid purchases wait for the next start).
  void SetListener(StoreListener* listener);
  StoreListener* Listener() const;
  bool IsInitialized() const;

  std::optional<StoreProduct> WithID(const std::string& productId) const override;
  std::vector<StoreProduct> All() const override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const std::string& productId) override;
  void RestoreTransactions(std::function<void(bool)> done) override;

  // The purchase sheet waiting for the player, if any.
  struct Sheet {
    std::string productId, title, price;
  };
  std::optional<Sheet> CurrentSheet() const;
  // The sheet's buttons.
  void SheetBuy();
  void SheetCancel();

  // Runs on the main thread after the game answered Complete and before the ledger records the
  // completion (tests stop the process there).
  std::function<void(const std::string& transactionId)> beforeCompleteWrite;

  // Forgets the connection, products, sheet and listener, as a new run starts (tests). The
  // ledger file stays.
  void Reset();

 private:
  StoreProduct ProductLocked(const StoreProductDefinition& def) const;
  const StoreProductDefinition* DefinitionLocked(const std::string& productId) const;
  std::string Buyer(const std::string& productId) const;
  // Closes the sheet; returns it (if one was open) with the current run's generation.
  std::optional<Sheet> TakeSheet(uint64_t& generation);
  // The listener, when `generation` is still the current run.
  StoreListener* ListenerOf(uint64_t generation) const;
  // Carries out the buyer's answer; runs on the worker.
  void Answer(const std::string& productId, const std::string& buyer, uint64_t generation);
  void Pay(const std::string& transactionId, uint64_t generation);
  void Deliver(const std::string& transactionId, uint64_t generation);
  void Fail(const std::string& productId, PurchaseFailureReason reason, uint64_t generation);

  mutable std::mutex mutex_;
  StoreLedger ledger_;
  std::vector<StoreProductDefinition> products_;
  StoreListener* listener_ = nullptr;
  bool initialized_ = false;
  std::optional<std::string> inFlight_;  // the purchase between request and answer
  std::optional<Sheet> sheet_;
  uint64_t generation_ = 0;  // bumped by Reset: answers of an earlier run are dropped
};

}  // namespace sdk
