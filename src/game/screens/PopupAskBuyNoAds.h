#pragma once
// The remove-ads question on the top canvas: the price in its text, "Yes" buys, "Restore"
// restores earlier purchases, the close button hides it.
#include <string>

#include "platform/engine/Ref.h"
#include "widgets/BasePopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class PopupAskBuyNoAds : public BasePopup {
 public:
  engine::Ref<engine::Text> content;
  engine::Ref<engine::Button> yesButton;
  engine::Ref<engine::Button> restoreButton;
  engine::Ref<engine::Button> closeButton;

  // The one the top canvas holds, or null.
  static PopupAskBuyNoAds* Instance();

  void Show(const std::string& text);
  void OnYes();
  void RestorePurchase();

 private:
  void Wire();
  bool wired_ = false;
};
