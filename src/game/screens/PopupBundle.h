#pragma once
// Bundle 1 (coins, every skin, no ads) with the button that opens it. The component stays
// active so its button can be set up when the screen starts; `content` is what shows and hides.
// The button appears only while the remote switch "iap_enabled" is 1, "vc_reward_iap" is a
// number and the bundle has not been bought.
#include "platform/engine/Ref.h"
#include "widgets/BasePopup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class PopupBundle : public BasePopup {
 public:
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::GameObject> openBtn;
  engine::Ref<engine::Text> goldRewardText;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Text> priceBeforeSaleText;
  engine::Ref<engine::GameObject> noThanksButton;
  engine::Ref<engine::Button> buyButton;

  int goldReward = 0;

  void Start() override;
  void Show() override;
  void Hide() override;
  // Its content is on screen (the component's own object always is).
  bool IsShowing() const override;
  void Buy();
  void OnBuySuccess();
  // Owned: every skin, ads off, the bought-bundle flag; no coins.
  static void OnRestoreSuccess();
};
