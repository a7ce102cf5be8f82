/*
 * Drives the tree button through its stages: switched off, locked by level, ready for the
 * introduction, and planted with a certificate to show. Each test first sets up remote values,
 * level and preferences, then builds the button, because building it also activates it and runs a
 * frame. Presses then lead to a wiggle, to the OnClick event or to the certificate view, and the
 * opened counter tells the event apart from the other two.
 */
#include "ImpactFixture.h"
#include "impact/DotsTreeButton.h"
#include "impact/WiggleButton.h"
#include "platform/sdk/impact/LocalImpactService.h"
#include "platform/tween/Tweens.h"

namespace impact_test {

class TreeButtonTest : public ImpactTest {
 protected:
  // The home screen's button with its ribbon, badge, wiggle and certificate close button.
  DotsTreeButton* MakeButton() {
    engine::GameObject* root = Make("Tree Button");
    // The object stays inactive until all references are filled in, so the button does not start
    // with half of its parts missing.
    root->SetActive(false);
    root->AddComponent<engine::Image>();
    button = root->AddComponent<DotsTreeButton>();
    button->open = root->AddComponent<engine::Button>();
    auto* wiggle = root->AddComponent<ZudeDoz::Animation::WiggleButton>();
    wiggle->target = root->GetComponent<engine::Image>();
    button->wiigle = wiggle;
    engine::GameObject* ribbon = Make("Ribbon", root->transform());
    button->ribbon = ribbon;
    button->text = Make("Text", ribbon->transform())->AddComponent<engine::Text>();
    engine::GameObject* badge = Make("Badge", root->transform());
    badge->SetActive(false);
    // The starting sprite differs from the "info" expected after planting, so that check proves
    // the button changed it.
    badge->AddComponent<engine::Image>()->sprite = "gift";
    button->_actionAvailableanimationBadge = badge;
    engine::GameObject* background = Make("Background");
    background->SetActive(false);
    button->background = background;
    // The base class name is needed because this class's own MakeButton hides the inherited one,
    // even though the parameters differ.
    button->close = ImpactTest::MakeButton("Close Certificate", background->transform());
    button->prefab = "Tree/CertificateView";
    button->OnClick.Add([this] { ++opened; });
    root->SetActive(true);
    Step(1);
    return button;
  }
  engine::GameObject* Badge() const { return button->_actionAvailableanimationBadge.Get(); }
  DotsTreeButton* button = nullptr;
  int opened = 0;
};

// No override is given, so the shipped remote defaults decide, and the button has to switch its
// own object off.
TEST_F(TreeButtonTest, HiddenWhileSwitchedOff) {
  Services();
  MakeButton();
  EXPECT_FALSE(button->gameObject()->ActiveSelf());
}

TEST_F(TreeButtonTest, BelowTheUnlockLevelItWigglesOnceAtATimeAndOpensNothing) {
  Services({{"de_feature_activated_ab_test", "1"}});
  SaveController::highestLevel = 3;
  MakeButton();
  EXPECT_TRUE(button->ribbon.Get()->ActiveSelf());
  EXPECT_EQ(button->text.Get()->GetText(), "REACh LEVEL 5");
  EXPECT_FALSE(Badge()->ActiveSelf());
  button->open.Get()->Press();
  auto* wiggle = button->wiigle.Get();
  EXPECT_TRUE(wiggle->isActive);
  // Half a second is ten frames of 0.05 s, which lands in the middle of the wiggle. The tween
  // count taken here is the baseline: a second wiggle would raise it.
  Run(0.5f);
  const int tweens = engine::Tweens::ActiveCount();
  button->open.Get()->Press();
  EXPECT_EQ(engine::Tweens::ActiveCount(), tweens) << "no second wiggle during the first";
  // Together with the first half second this makes 1.1 s, by which time the wiggle must have ended
  // and cleared its flag.
  Run(0.6f);
  EXPECT_FALSE(wiggle->isActive);
  EXPECT_EQ(opened, 0);
}

TEST_F(TreeButtonTest, AtTheUnlockLevelTheBadgeCallsAndATapOpensTheIntroduction) {
  Services({{"de_feature_activated_ab_test", "1"}});
  // Level 5 is the boundary itself, so this also pins down that the unlock level is inclusive.
  SaveController::highestLevel = 5;
  MakeButton();
  EXPECT_FALSE(button->ribbon.Get()->ActiveSelf());
  EXPECT_TRUE(Badge()->ActiveSelf());
  button->open.Get()->Press();
  EXPECT_EQ(opened, 1);
}

// Planted but no certificate id stored (the first request failed): the button asks for a new
// certificate instead of looking up an empty id.
TEST_F(TreeButtonTest, AfterPlantingWithoutAStoredIdTheCertificateIsRequestedAgain) {
  Services({{"de_feature_activated_ab_test", "1"}});
  SaveController::highestLevel = 60;
  engine::Prefs::SetInt(DotsConstants::DotsFirstIntro, 1);
  engine::Prefs::SetInt(DotsConstants::DotsFeatureCompleted, 1);
  MakeButton();
  ASSERT_TRUE(Badge()->ActiveSelf());
  EXPECT_EQ(Badge()->GetComponent<engine::Image>()->sprite, "info");
  button->open.Get()->Press();
  Step(2);
  engine::WebViewPanel* view = button->view.Get();
  ASSERT_TRUE(view);
  // The first id of a new store shows that a certificate was really issued, and the page address
  // must end in that same id.
  EXPECT_EQ(engine::Prefs::GetString(DotsConstants::DE_saved_sertificate_id), "LOCAL-000001");
  EXPECT_EQ(view->Model().Url(), std::string(sdk::LocalImpactService::kPageBase) + "LOCAL-000001");
  EXPECT_TRUE(button->background.Get()->ActiveSelf());
  EXPECT_EQ(opened, 0);

  // The next opening looks the stored certificate up.
  button->close.Get()->Press();
  EXPECT_FALSE(button->background.Get()->ActiveSelf());
  button->open.Get()->Press();
  Step(2);
  ASSERT_TRUE(button->view.Get());
  EXPECT_EQ(button->view.Get()->Model().Url(),
            std::string(sdk::LocalImpactService::kPageBase) + "LOCAL-000001");
  // Had the button issued another certificate instead of looking this one up, the stored id would
  // now be LOCAL-000002.
  EXPECT_EQ(engine::Prefs::GetString(DotsConstants::DE_saved_sertificate_id), "LOCAL-000001");

  // An id the service does not know: the page says so and offers a way out.
  engine::Prefs::SetString(DotsConstants::DE_saved_sertificate_id, "GONE");
  // The button is pressed without closing the previous certificate, and the view is read from the
  // button again instead of reusing the earlier pointer.
  button->open.Get()->Press();
  Step(2);
  ASSERT_TRUE(button->view.Get());
  EXPECT_TRUE(button->view.Get()->Model().IsOpen());
  EXPECT_NE(button->view.Get()->Model().Message().find("HTTP 404"), std::string::npos);
  EXPECT_TRUE(button->close.Get()->gameObject()->ActiveSelf());
}

}  // namespace impact_test
