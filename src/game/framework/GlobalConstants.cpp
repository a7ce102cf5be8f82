/*
 * Lists the ad-removing product ids, reading the first from the store settings on each call.
 */
#include "framework/GlobalConstants.h"

#include "platform/sdk/core/SdkConfig.h"

namespace Tessel {

std::vector<std::string> GlobalConstants::NoAdsProducts() {
  return {sdk::SdkConfig::Instance().String("store", "remove_ads_product", ""), "velquor.bundle1",
          "velquor.bundle.2", "velquor.bundle.3"};
}

}  // namespace Tessel
