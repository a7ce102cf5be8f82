#pragma once
// The offer of the bundle that unlocks every challenge level, on the top canvas: opened after a
// losing streak on a challenge, from the challenge grid, and when every open challenge is done.
// Shows the store price with the price before the sale; "No thanks" appears after 2 s.
#include "platform/engine/Ref.h"
#include "widgets/BasePopup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class SelfReloadUI;

class PopupUnlockAllLevelBundle : public BasePopup {
 public:
  static constexpr int SALE_PERCENT = 40;

  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Text> oldPriceText;
  engine::Ref<engine::Text> saleTagText;
  engine::Ref<SelfReloadUI> priceSelfReload;
  engine::Ref<engine::GameObject> noThanksButton;
  engine::Ref<engine::Button> buyButton;

  // The one the top canvas holds, or null.
  static PopupUnlockAllLevelBundle* Instance();
  // The offer as the challenge grid opens it (its bundle button, every open challenge done):
  // shown unless every challenge is unlocked already; true when it was shown. The grid's price
  // label reads IAPController::GetBundleUnlockAllLevelPrice().
  static bool OfferIfLocked();

  void Show() override;
  void Buy();
  void OnBuySuccess();
  // Owned: every challenge unlocked (also applied by the purchase controller at start).
  static void OnRestoreSuccess();

 private:
  void Wire();
  bool wired_ = false;
};
