/*
 * Fills the "store" section of the SDK configuration, so purchase tests run against known products
 * and timings. The ids serve both as keys of the product table and as names for tests to use.
 */
#pragma once
// The local store's settings for tests: the five products with prices (unlock-all in euros),
// no latency, every purchase approved; `extra` is merged over them.
#include <nlohmann/json.hpp>

#include <string>

#include "platform/sdk/core/SdkConfig.h"

namespace store_test {

// Ids must match to the letter: the first bundle has no dot before its digit, the second and third
// do.
inline const std::string kRemoveAds = "com.example.pinpath.removeads";
inline const std::string kBundle1 = "velquor.bundle1";
inline const std::string kUnlockAll = "velquor.bundle_unlock_all_levels";
inline const std::string kBundle2 = "velquor.bundle.2";
inline const std::string kBundle3 = "velquor.bundle.3";

inline void SetStore(const nlohmann::json& extra) {
  auto product = [](double price, const char* currency) {
    return nlohmann::json{{"price", price}, {"currency", currency}};
  };
  nlohmann::json store = {{"remove_ads_product", kRemoveAds},
                          {"init_latency_seconds", 0},
                          {"purchase_latency_seconds", 0},
                          {"approve_after_seconds", 0.05},
                          {"restore_latency_seconds", 0},
                          {"buyer", "approve"},
                          {"products",
                           {{kRemoveAds, product(4.99, "USD")},
                            {kBundle1, product(9.99, "USD")},
                            {kUnlockAll, product(3.00, "EUR")},
                            {kBundle2, product(5.99, "USD")},
                            {kBundle3, product(11.99, "USD")}}}};
  // Merged last, so a test passes only the keys it wants to change, such as a longer
  // "init_latency_seconds", and the other defaults stay.
  sdk::SdkConfig::Merge(store, extra);
  sdk::SdkConfig::Instance().Set({{"store", store}});
}

}  // namespace store_test
