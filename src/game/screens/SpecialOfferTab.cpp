/*
 * Shows a pack's price and hands its id to a callback when the player clicks buy. LoadPack can be
 * called again to swap the pack; a click sends the id loaded last.
 */
#include "screens/SpecialOfferTab.h"

#include "framework/ServiceProvider.h"
#include "monetization/BasePurchasesProvider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
const bool kRegistered = engine::ComponentType<SpecialOfferTab>("SpecialOfferTab")
                             .Field("priceText", &SpecialOfferTab::priceText)
                             .Field("buyButton", &SpecialOfferTab::buyButton)
                             .Register();
}  // namespace

void SpecialOfferTab::LoadPack(const std::string& id) {
  packId = id;
  // Hooks the click only once, or a second LoadPack would make one click run the callback twice.
  // The flag is set only when a button exists, so a later call can still hook it.
  if (!wired_) {
    if (engine::Button* b = buyButton.Get()) {
      b->onClick.Add(this, &SpecialOfferTab::OnBuyClick);
      wired_ = true;
    }
  }
  Tessel::BasePurchasesProvider* purchases = Tessel::ServiceProvider::Purchases();
  const std::string price = purchases ? purchases->GetPriceDisplay(id) : "";
  if (engine::Text* t = priceText.Get()) t->SetText(price.empty() ? "N/A" : price);
}

void SpecialOfferTab::SetCallbackBuy(std::function<void(const std::string&)> cb) { callback = std::move(cb); }

void SpecialOfferTab::OnBuyClick() {
  if (callback) callback(packId);
}
