#pragma once
// The special bundle offer on the top canvas, opened by the win screen on the way to the next
// level: the full offer, or only its third package. Until the store offers exist it only shows
// its popup and remembers which form was asked for.
#include "widgets/BasePopup.h"

class PopupSpecialOffer : public BasePopup {
 public:
  static PopupSpecialOffer* Instance();

  void Show() override;
  void ShowOnlyThirdPackage();
  bool OnlyThirdPackage() const { return onlyThirdPackage_; }

 private:
  bool onlyThirdPackage_ = false;
};
