#include "monetization/PurchasesSettings.h"

#include "platform/sdk/core/SdkConfig.h"

namespace Tessel {

const std::vector<PurchasesSettings::Product>& PurchasesSettings::Products() {
  if (products_.empty())
    products_ = {{RemoveAdsId(), PurchaseType::NonConsumable},
                 {BUNDLE_1, PurchaseType::NonConsumable},
                 {BUNDLE_UNLOCK_ALL_LEVELS, PurchaseType::NonConsumable},
                 {BUNDLE_2, PurchaseType::NonConsumable},
                 {BUNDLE_3, PurchaseType::NonConsumable}};
  return products_;
}

std::string PurchasesSettings::RemoveAdsId() {
  return sdk::SdkConfig::Instance().String("store", "remove_ads_product", "");
}

std::vector<std::string> PurchasesSettings::NoAdsProducts() {
  return {RemoveAdsId(), BUNDLE_1, BUNDLE_2, BUNDLE_3};
}

}  // namespace Tessel
