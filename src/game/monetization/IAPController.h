#pragma once
// The game-facing purchase component the offer screens call: buys a product with one callback
// per request, restores, gives price texts, and applies owned products (no-ads, bundle 1,
// unlock-all) at start and after a restore. It claims every finished purchase and records it
// in the profile's bought packs. Lives on the persistent start-up object.
#include <functional>
#include <string>

#include "framework/Singleton.h"

class IAPController : public Singleton<IAPController> {
 public:
  using Callback = std::function<void(bool)>;

  // The request in progress: answered once with true (finished) or false (failed).
  Callback onBuy;
  // The restore request; kept after it is answered.
  Callback onRestore;
  // The store announced it is ready.
  bool inited = false;

  void Start() override;

  void BuyNoAds(Callback callback);
  void BuyBundle(Callback callback);
  void BuyBundleUnlockAll(Callback callback);
  void BuyProductID(const std::string& productId, Callback callback);
  void RestorePurchases(Callback callback);

  // Price texts from the store; the placeholders before it is ready.
  std::string GetNoAdsPrice() const;
  std::string GetBundlePrice() const;
  std::string GetBundleUnlockAllLevelPrice() const;
  // Bundle 1's price ÷ 0.6 as currency text; empty before the store is ready.
  std::string GetBundleBeforeSalePrice() const;
  // The price ÷ (1 − salePercent ÷ 100) as currency text of the product's currency; empty before
  // the store is ready or for a currency no culture uses.
  std::string GetBeforeSalePrice(const std::string& packId, double salePercent) const;

  // Owned remove-ads → ads off; bundle 1 → its restore grant; unlock-all → its restore grant.
  void CheckProductHasNoAdsOrBundle();

  // The product the request in progress is for (empty when none).
  const std::string& RequestedProduct() const { return onBuyProduct_; }

 protected:
  void OnSingletonDestroy() override;

 private:
  bool OnPurchaseFinish(const std::string& productId);
  void OnPurchaseFailed();
  void OnRestorePurchaseComplete(bool result);
  void OnPurchaseReactivated(const std::string& productId);
  void OnInitComplete() { inited = true; }
  std::string PriceOr(const std::string& productId, const std::string& placeholder) const;

  std::string onBuyProduct_;
  uint64_t purchaseFinishToken_ = 0;
  bool reactivatedSubscribed_ = false;
};
