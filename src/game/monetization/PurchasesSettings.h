#pragma once
// The store products the game sells, in their fixed order: remove ads, bundle 1, unlock all
// levels, bundle 2, bundle 3. Built on first use; the remove-ads id is configuration
// ("store"/"remove_ads_product" in the service settings), the bundle ids are the store's.
#include <string>
#include <vector>

#include "monetization/PurchaseType.h"

namespace Tessel {

class PurchasesSettings {
 public:
  struct Product {
    std::string Id;
    PurchaseType Type = PurchaseType::NonConsumable;
  };

  static constexpr const char* BUNDLE_1 = "velquor.bundle1";
  static constexpr const char* BUNDLE_UNLOCK_ALL_LEVELS = "velquor.bundle_unlock_all_levels";
  static constexpr const char* BUNDLE_2 = "velquor.bundle.2";
  static constexpr const char* BUNDLE_3 = "velquor.bundle.3";

  const std::vector<Product>& Products();
  // The remove-ads store id; empty when the settings give none.
  static std::string RemoveAdsId();

 private:
  std::vector<Product> products_;
};

}  // namespace Tessel
