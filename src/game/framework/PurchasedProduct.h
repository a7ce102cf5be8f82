#pragma once
// A store product as the purchase reports need it: id, localized price (number and text), ISO
// currency, the store's transaction id and receipt (JSON text, empty when the store has none).
#include <string>

namespace Tessel {

struct PurchasedProduct {
  std::string id;
  double localizedPrice = 0;
  std::string localizedPriceString;
  std::string isoCurrencyCode;
  std::string transactionID;
  std::string receipt;
};

}  // namespace Tessel
