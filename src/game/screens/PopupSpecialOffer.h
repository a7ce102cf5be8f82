#pragma once
// The special offer on the top canvas, opened after wins and from the home screen's button:
// three packages (remove ads; bundle 2 with skip-ad tickets; bundle 3 with more tickets and
// doubled level rewards), each shown while not yet bought. It closes itself once everything
// is owned.
#include <string>

#include "platform/engine/Ref.h"
#include "widgets/BasePopup.h"

namespace engine {
class Button;
}
class SpecialOfferTab;

class PopupSpecialOffer : public BasePopup {
 public:
  static constexpr int skipAdsTicketBundle1 = 30;
  static constexpr int skipAdsTicketBundle2 = 60;

  engine::Ref<SpecialOfferTab> noAdsTab;
  engine::Ref<SpecialOfferTab> bundle1Tab;  // "velquor.bundle.2"
  engine::Ref<SpecialOfferTab> bundle2Tab;  // "velquor.bundle.3"
  engine::Ref<engine::Button> closeButton;

  static PopupSpecialOffer* Instance();

  void OnDestroy() override;

  void Show() override;
  // Only bundle 3; nothing once it is owned.
  void ShowOnlyThirdPackage();
  void Init();
  void RefreshUi();
  void OnBuy(const std::string& packId);
  void OnActiveNoAds();

 private:
  bool inited = false;
  bool listening_ = false;
};
