/*
 * Runs the offer of the unlock-all bundle from showing to purchase. OfferIfLocked is the guarded
 * way in and does nothing once the levels are unlocked; Show fills in the prices and holds back
 * the refusal button for two seconds. Buy hands one answer function to the store, and success ends
 * in OnRestoreSuccess, the single place here that applies the unlock.
 */
#include "screens/PopupUnlockAllLevelBundle.h"

#include <fmt/format.h>

#include "analytics/AnalyticController.h"
#include "monetization/IAPController.h"
#include "monetization/PurchasesSettings.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/OfferGrants.h"
#include "screens/PurchaseNotices.h"
#include "screens/TopCanvas.h"
#include "widgets/SelfReloadUI.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupUnlockAllLevelBundle>("PopupUnlockAllLevelBundle")
                             .Base<BasePopup>()
                             .Field("priceText", &PopupUnlockAllLevelBundle::priceText)
                             .Field("oldPriceText", &PopupUnlockAllLevelBundle::oldPriceText)
                             .Field("saleTagText", &PopupUnlockAllLevelBundle::saleTagText)
                             .Field("priceSelfReload", &PopupUnlockAllLevelBundle::priceSelfReload)
                             .Field("noThanksButton", &PopupUnlockAllLevelBundle::noThanksButton)
                             .Field("buyButton", &PopupUnlockAllLevelBundle::buyButton)
                             .Register();

void LogEvent(const std::string& name) {
  if (AnalyticController* analytics = AnalyticController::Instance()) analytics->LogEvent(name);
}
}  // namespace

PopupUnlockAllLevelBundle* PopupUnlockAllLevelBundle::Instance() {
  TopCanvas* top = TopCanvas::Instance();
  return top ? top->popupUnlockAllLevelBundle.Get() : nullptr;
}

bool PopupUnlockAllLevelBundle::OfferIfLocked() {
  PopupUnlockAllLevelBundle* popup = Instance();
  if (!popup || SaveController::turnBaseSaveData.unlockAllLevel) return false;
  popup->Show();
  return true;
}

void PopupUnlockAllLevelBundle::Wire() {
  // Show calls this each time; a second wiring would make one tap buy twice.
  if (wired_) return;
  wired_ = true;
  if (engine::Button* b = buyButton.Get()) b->onClick.Add(this, &PopupUnlockAllLevelBundle::Buy);
  if (engine::GameObject* go = noThanksButton.Get())
    if (auto* b = go->GetComponent<engine::Button>()) b->onClick.Add([this] { Hide(); });
}

void PopupUnlockAllLevelBundle::Show() {
  Wire();
  BasePopup::Show();
  transform()->SetAsLastSibling();
  // Hidden again at each showing, since the delayed call of the previous one left it visible.
  if (engine::GameObject* go = noThanksButton.Get()) go->SetActive(false);
  IAPController* iap = IAPController::Instance();
  // Without a purchase controller the price reads "N/A" and the old price stays blank.
  if (engine::Text* t = priceText.Get()) t->SetText(iap ? iap->GetBundleUnlockAllLevelPrice() : "N/A");
  if (engine::Text* t = oldPriceText.Get())
    t->SetText(
        iap ? iap->GetBeforeSalePrice(Tessel::PurchasesSettings::BUNDLE_UNLOCK_ALL_LEVELS, SALE_PERCENT)
            : "");
  if (engine::Text* t = saleTagText.Get()) t->SetText(fmt::format("Sale {0}%", SALE_PERCENT));
  // Comes after the texts are set, so the refresh works with the new price.
  if (SelfReloadUI* reload = priceSelfReload.Get()) reload->Refresh();
  engine::Tweens::DelayedCall(
      2,
      [self = engine::Ref<PopupUnlockAllLevelBundle>(this)] {
        if (PopupUnlockAllLevelBundle* p = self.Get())
          if (engine::GameObject* go = p->noThanksButton.Get()) go->SetActive(true);
      },
      this)
      .SetUpdate(true);
}

void PopupUnlockAllLevelBundle::Buy() {
  LogEvent("get_now_bundle_unlock_all_level");
  PurchaseNotices::ShowWaitFor2Seconds(this);
  // Shared by the store's answer and the branch without a store, so both end with a result notice.
  // It holds a Ref because the store may answer after the popup is gone.
  auto answer = [self = engine::Ref<PopupUnlockAllLevelBundle>(this)](bool success) {
    PurchaseNotices::ShowResult(success);
    if (!success) return;
    // With the popup alive, OnBuySuccess also logs the purchase and hides it. With the popup gone,
    // only the unlock is left to do, and it must still happen because the player has paid.
    if (PopupUnlockAllLevelBundle* p = self.Get())
      p->OnBuySuccess();
    else
      OnRestoreSuccess();
  };
  if (IAPController* iap = IAPController::Instance())
    iap->BuyBundleUnlockAll(answer);
  else
    answer(false);
}

void PopupUnlockAllLevelBundle::OnBuySuccess() {
  LogEvent("bundle_purchase");
  // The unlock is applied before the popup closes.
  OnRestoreSuccess();
  Hide();
}

// Static, so the unlock can be applied without any popup, as the late store answer above needs.
void PopupUnlockAllLevelBundle::OnRestoreSuccess() { OfferGrants::RestoreUnlockAll(); }
