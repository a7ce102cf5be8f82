#pragma once
// The seam between the game's purchases provider and the store: the controller it buys through,
// the extension that restores transactions, and the listener the store answers. Every listener
// call arrives on the main thread (the store hands its answers to MainThreadQueue).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/store/StoreTypes.h"

namespace sdk {

class StoreController {
 public:
  virtual ~StoreController() = default;
  virtual std::optional<StoreProduct> WithID(const std::string& productId) const = 0;
  virtual std::vector<StoreProduct> All() const = 0;
  // Starts a purchase: answered by ProcessPurchase or OnPurchaseFailed.
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // Finishes a transaction the game answered Pending for.
  virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
};

class StoreExtensionProvider {
 public:
  virtual ~StoreExtensionProvider() = default;
  // Re-reads owned products from the store's record; `done(success)` on the main thread.
  virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
};

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(StoreController& controller, StoreExtensionProvider& extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

}  // namespace sdk
