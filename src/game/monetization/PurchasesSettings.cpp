/*
 * Builds the product list on first request and returns a reference to that same list afterwards.
 */
#include "monetization/PurchasesSettings.h"

#include "framework/GlobalConstants.h"

namespace Tessel {

const std::vector<PurchasesSettings::Product>& PurchasesSettings::Products() {
  // An empty list means it is not built yet; later changes to the remove-ads id do not reach it.
  if (products_.empty())
    products_ = {{RemoveAdsId(), PurchaseType::NonConsumable},
                 {BUNDLE_1, PurchaseType::NonConsumable},
                 {BUNDLE_UNLOCK_ALL_LEVELS, PurchaseType::NonConsumable},
                 {BUNDLE_2, PurchaseType::NonConsumable},
                 {BUNDLE_3, PurchaseType::NonConsumable}};
  return products_;
}

// The first of the products that switch ads off.
std::string PurchasesSettings::RemoveAdsId() { return GlobalConstants::NoAdsProducts().front(); }

}  // namespace Tessel
