/*
 * Keeps the list of purchase-finish handlers under numeric tokens and gives the game its lookup
 * for the purchases service.
 */
#include "monetization/BasePurchasesProvider.h"

#include <algorithm>

#include "framework/ServiceProvider.h"
#include "platform/engine/ComponentRegistry.h"

namespace Tessel {

namespace {
const bool kRegistered = engine::ComponentType<BasePurchasesProvider>("BasePurchasesProvider").Register();
}  // namespace

BasePurchasesProvider* ServiceProvider::Purchases() { return FindService<BasePurchasesProvider>(); }

uint64_t BasePurchasesProvider::AddPurchaseFinish(PurchaseHandler handler) {
  // Tokens start at 1 and are not reused, so a holder can keep 0 for "not subscribed".
  purchaseFinish_.emplace_back(++nextToken_, std::move(handler));
  return nextToken_;
}

void BasePurchasesProvider::RemovePurchaseFinish(uint64_t token) {
  std::erase_if(purchaseFinish_, [token](const auto& h) { return h.first == token; });
}

// Returns copies, so the caller can run them while handlers are added or removed.
std::vector<BasePurchasesProvider::PurchaseHandler> BasePurchasesProvider::GetInvocationList() const {
  std::vector<PurchaseHandler> out;
  for (const auto& [token, handler] : purchaseFinish_)
    if (handler) out.push_back(handler);
  return out;
}

}  // namespace Tessel
