/*
 * Puts the remove-ads question on screen with the text the caller passes and hands the answer to
 * NoAdsController. The buttons are wired on the first Show. Yes and Restore both hide the popup
 * before they call the controller, and without a controller they only hide it.
 */
#include "screens/PopupAskBuyNoAds.h"

#include "monetization/NoAdsController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/TopCanvas.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupAskBuyNoAds>("PopupAskBuyNoAds")
                             .Base<BasePopup>()
                             .Field("content", &PopupAskBuyNoAds::content)
                             .Field("yesButton", &PopupAskBuyNoAds::yesButton)
                             .Field("restoreButton", &PopupAskBuyNoAds::restoreButton)
                             .Field("closeButton", &PopupAskBuyNoAds::closeButton)
                             .Register();
}  // namespace

PopupAskBuyNoAds* PopupAskBuyNoAds::Instance() {
  TopCanvas* top = TopCanvas::Instance();
  return top ? top->popupAskBuyNoAds.Get() : nullptr;
}

void PopupAskBuyNoAds::Wire() {
  // Show runs this each time, so unguarded a third Show would leave three handlers on Yes and one
  // tap would call Buy three times.
  if (wired_) return;
  wired_ = true;
  if (engine::Button* b = yesButton.Get()) b->onClick.Add(this, &PopupAskBuyNoAds::OnYes);
  if (engine::Button* b = restoreButton.Get()) b->onClick.Add(this, &PopupAskBuyNoAds::RestorePurchase);
  if (engine::Button* b = closeButton.Get()) b->onClick.Add([this] { Hide(); });
}

void PopupAskBuyNoAds::Show(const std::string& text) {
  Wire();
  if (engine::Text* t = content.Get()) t->SetText(text);
  BasePopup::Show();
  // Last among its siblings, so popups under the same parent do not cover it.
  transform()->SetAsLastSibling();
}

void PopupAskBuyNoAds::OnYes() {
  Hide();
  if (NoAdsController* controller = NoAdsController::Instance()) controller->Buy();
}

void PopupAskBuyNoAds::RestorePurchase() {
  Hide();
  if (NoAdsController* controller = NoAdsController::Instance()) controller->RestorePurchase();
}
