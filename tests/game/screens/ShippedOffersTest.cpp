// The offers as the shipped scenes wire them: from the start-up scene to the home screen, the
// special offer shows the local store's prices and a purchase goes through the real objects.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "monetization/IAPController.h"
#include "monetization/NoAdsController.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/sdk/core/Worker.h"
#include "platform/ui/Text.h"
#include "screens/MainMenu.h"
#include "screens/PopupAdNotify.h"
#include "screens/PopupSpecialOffer.h"
#include "screens/SpecialOfferTab.h"

namespace {

class ShippedOffersTest : public level_test::GuiFixture {};

TEST_F(ShippedOffersTest, TheHomeScreensSpecialOfferSellsAtTheStorePrices) {
  ASSERT_NE(engine_->Scenes().LoadScene("Loading"), nullptr);
  for (int i = 0; i < 60 * 10 && !LevelLoaded("Main Menu"); ++i) Step();
  ASSERT_TRUE(LevelLoaded("Main Menu"));
  Step(3);
  IAPController* iap = IAPController::Instance();
  ASSERT_NE(iap, nullptr) << "the purchase controller lives on the start-up object";
  ASSERT_TRUE(iap->inited) << "the start-up connected the store";

  engine::FindObjectOfType<MainMenu>()->OpenSpecialOffers();
  PopupSpecialOffer* offer = PopupSpecialOffer::Instance();
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(offer->IsShowing());
  EXPECT_EQ(offer->noAdsTab->priceText->GetText(), "$4.99");
  EXPECT_EQ(offer->bundle1Tab->priceText->GetText(), "$5.99");
  EXPECT_EQ(offer->bundle2Tab->priceText->GetText(), "$11.99");

  offer->noAdsTab->OnBuyClick();  // headless runs approve every purchase
  for (int i = 0; i < 10; ++i) {
    sdk::Worker::Instance().WaitIdle();
    Step();
  }
  EXPECT_EQ(PopupAdNotify::Instance()->Text(), "Thanks for purchase! <3");
  EXPECT_TRUE(NoAdsController::IsNoAds());
  EXPECT_FALSE(offer->noAdsTab->gameObject()->ActiveSelf());
}

}  // namespace
