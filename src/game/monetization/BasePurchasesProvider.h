#pragma once
// The purchases service as the game sees it, reached as ServiceProvider::Purchases(): buy,
// restore, ownership and prices. This base has no store: it owns nothing, buys nothing and
// answers every price as not available. PurchasesProvider binds it to the store. Any number of
// handlers may claim a finished purchase through PurchaseFinish.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"

namespace Tessel {

class BasePurchasesProvider : public engine::Component {
 public:
  // A handler of finished purchases: takes the product id, answers true to claim it.
  using PurchaseHandler = std::function<bool(const std::string&)>;

  // The store connection is ready.
  engine::Delegate<> InitializeComplete;
  // A product the store already shows as bought was found while connecting.
  engine::Delegate<const std::string&> PurchaseReactivated;

  // PurchaseFinish: handlers are called in subscription order; remove by the returned token.
  uint64_t AddPurchaseFinish(PurchaseHandler handler);
  void RemovePurchaseFinish(uint64_t token);
  std::vector<PurchaseHandler> GetInvocationList() const;

  bool InitializationFinished() const { return _initializationFinished; }

  virtual void Init() {}
  virtual bool HasProduct(const std::string& /*productId*/) { return false; }
  virtual void Buy(const std::string& /*productId*/) {}
  virtual void Restore() {}
  // Localized price as a number; -1 when not available.
  virtual double GetPrice(const std::string& /*productId*/) { return -1; }
  virtual std::string GetPriceDisplay(const std::string& /*productId*/) { return "-1"; }
  virtual std::string GetISOCurrencyCode(const std::string& /*productId*/) { return ""; }
  virtual std::chrono::seconds GetSubscriptionExpireTime(const std::string& /*productId*/) {
    return std::chrono::seconds::min();
  }
  virtual bool SubscriptionActive(const std::string& /*productId*/) { return false; }

  void InvokeInitializeComplete() { InitializeComplete.Invoke(); }
  void InvokePurchaseReactivated(const std::string& productId) { PurchaseReactivated.Invoke(productId); }

 protected:
  bool _initializationFinished = false;

 private:
  std::vector<std::pair<uint64_t, PurchaseHandler>> purchaseFinish_;
  uint64_t nextToken_ = 0;
};

}  // namespace Tessel
