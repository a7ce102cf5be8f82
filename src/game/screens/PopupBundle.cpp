/*
 * Sells the bundle from a button that Start reveals once its conditions hold. Show and Hide switch
 * the content object and not the component, so the open button keeps working. Buy shows a waiting
 * notice and gives the store one answer callback, which reports the result and, on success, has
 * the goods granted through OfferGrants even if this popup is gone by then.
 */
#include "screens/PopupBundle.h"

#include <charconv>

#include "analytics/AnalyticController.h"
#include "framework/BaseRemoteConfigProvider.h"
#include "framework/ServiceProvider.h"
#include "monetization/IAPController.h"
#include "persistence/SaveController.h"
#include "platform/device/NumberFormat.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/OfferGrants.h"
#include "screens/PurchaseNotices.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupBundle>("PopupBundle")
                             .Base<BasePopup>()
                             .Field("content", &PopupBundle::content)
                             .Field("openBtn", &PopupBundle::openBtn)
                             .Field("goldRewardText", &PopupBundle::goldRewardText)
                             .Field("priceText", &PopupBundle::priceText)
                             .Field("priceBeforeSaleText", &PopupBundle::priceBeforeSaleText)
                             .Field("noThanksButton", &PopupBundle::noThanksButton)
                             .Field("buyButton", &PopupBundle::buyButton)
                             .Register();

// The whole value must be a number: "5" gives 5, while "5x", " 5", "5.0", a number too large for
// int, a missing key or no provider all give nullopt, so the caller can tell a bad value from 0.
std::optional<int> RemoteInt(const char* key) {
  Tessel::BaseRemoteConfigProvider* rc = Tessel::ServiceProvider::RemoteConfig();
  const std::string text = rc ? rc->GetParameter(key).value_or("") : "";
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void LogEvent(const std::string& name) {
  if (AnalyticController* analytics = AnalyticController::Instance()) analytics->LogEvent(name);
}

void SetActive(const engine::Ref<engine::GameObject>& ref, bool on) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(on);
}
}  // namespace

void PopupBundle::Start() {
  // Hidden first, so the early return below leaves it hidden.
  SetActive(openBtn, false);
  if (engine::GameObject* go = openBtn.Get())
    if (auto* b = go->GetComponent<engine::Button>()) b->onClick.Add([this] { Show(); });
  if (engine::Button* b = buyButton.Get()) b->onClick.Add(this, &PopupBundle::Buy);
  if (engine::GameObject* go = noThanksButton.Get())
    if (auto* b = go->GetComponent<engine::Button>()) b->onClick.Add([this] { Hide(); });
  const auto enabled = RemoteInt("iap_enabled");
  const auto reward = RemoteInt("vc_reward_iap");
  // An empty optional also differs from 1, so a missing switch counts as off.
  if (enabled != 1 || !reward || SaveController::boughtBundle) return;
  goldReward = *reward;
  SetActive(openBtn, true);
  if (engine::Text* t = goldRewardText.Get()) t->SetText(engine::NumberFormat::FormatN0(goldReward));
}

void PopupBundle::Show() {
  // Hidden on each opening; the delayed call below brings it back after two seconds.
  SetActive(noThanksButton, false);
  SetActive(content, true);
  LogEvent("bundle_home_button_click");
  IAPController* iap = IAPController::Instance();
  if (engine::Text* t = priceText.Get()) t->SetText(iap ? iap->GetBundlePrice() : "N/A");
  if (engine::Text* t = priceBeforeSaleText.Get()) t->SetText(iap ? iap->GetBundleBeforeSalePrice() : "");
  engine::Tweens::DelayedCall(
      2,
      [self = engine::Ref<PopupBundle>(this)] {
        // The popup may be destroyed within those two seconds, hence the Ref.
        if (PopupBundle* p = self.Get()) SetActive(p->noThanksButton, true);
      },
      this)
      .SetUpdate(true);
}

void PopupBundle::Hide() { SetActive(content, false); }

bool PopupBundle::IsShowing() const {
  engine::GameObject* go = content.Get();
  return go && go->ActiveInHierarchy();
}

void PopupBundle::Buy() {
  LogEvent("get_now_bundle");
  PurchaseNotices::ShowWaitFor2Seconds(this);
  // The answer may come after the popup is destroyed. The buyer still gets the bundle, with the
  // coin amount read from OfferGrants because goldReward went with the popup.
  auto answer = [self = engine::Ref<PopupBundle>(this)](bool success) {
    PurchaseNotices::ShowResult(success);
    if (!success) return;
    if (PopupBundle* p = self.Get())
      p->OnBuySuccess();
    else
      OfferGrants::GrantBundle1(OfferGrants::BundleGoldReward());
  };
  // Without a store the purchase is answered as failed at once, so the player still sees a result.
  if (IAPController* iap = IAPController::Instance())
    iap->BuyBundle(answer);
  else
    answer(false);
}

void PopupBundle::OnBuySuccess() {
  LogEvent("bundle_purchase");
  // Falls back when goldReward is 0 or less, as it is when Start returned before reading the
  // reward.
  OfferGrants::GrantBundle1(goldReward > 0 ? goldReward : OfferGrants::BundleGoldReward());
  Hide();
  // Start checks boughtBundle only once, so the button has to be taken away here.
  SetActive(openBtn, false);
}

void PopupBundle::OnRestoreSuccess() { OfferGrants::RestoreBundle(); }
