#pragma once
// The vocabulary of the local store: product kinds, what the store knows of a product, and the
// reasons it gives when connecting or a purchase fails (named as the game logs them).
#include <string>
#include <string_view>

namespace sdk {

// Same numbering as the game's product types.
enum class StoreProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct StoreProductDefinition {
  std::string id;
  StoreProductType type = StoreProductType::NonConsumable;
};

// A product as the store answers it. `hasReceipt` is true while the store holds a paid
// transaction for it (owned, or paid and not yet completed by the game).
struct StoreProduct {
  std::string id;
  StoreProductType type = StoreProductType::NonConsumable;
  bool availableToPurchase = false;
  bool hasReceipt = false;
  std::string receipt;  // JSON text {"Store", "TransactionID", "Payload"}; empty without receipt
  std::string transactionID;
  std::string localizedTitle;
  double localizedPrice = 0;  // in the currency's major units
  std::string localizedPriceString;
  std::string isoCurrencyCode;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};

// The game's answer to a delivered purchase: Complete finishes the transaction; Pending keeps it
// open at the store until ConfirmPendingPurchase (and delivers it again at the next start).
enum class PurchaseProcessingResult { Complete, Pending };

const char* ReasonName(InitializationFailureReason reason);
const char* ReasonName(PurchaseFailureReason reason);
// The reason named `name` ("AppNotKnown"); false when the name is not one.
bool ParseReason(std::string_view name, InitializationFailureReason& out);

}  // namespace sdk
