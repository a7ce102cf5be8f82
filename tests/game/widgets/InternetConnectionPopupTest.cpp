// The city's offline notice follows the connectivity verdict and its back button leaves the city.
#include "widgets/InternetConnectionPopup.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "framework/InternetChecker.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

using Orvane::Editor::Controller::TimeAPI::InternetConnectionPopup;

class InternetConnectionPopupTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Tessel::InternetChecker::ResetStatics();
    engine::GameObject* root = Make("NoConnection");
    root->SetActive(false);  // wired first, then woken, as a loaded template would be
    canvas = root->AddComponent<engine::Canvas>();
    canvas->SetEnabled(false);
    panel = Make("Panel", root->transform());
    panel->SetActive(false);
    card = Make("Popup", panel->transform());
    card->transform()->SetLocalScale({0, 0, 0});
    back = Make("Back", card->transform())->AddComponent<engine::Button>();
    popup = root->AddComponent<InternetConnectionPopup>();
    popup->canvas = canvas;
    popup->panel = panel;
    popup->popup = card;
    popup->back = back;
    root->SetActive(true);
  }
  void TearDown() override {
    InternetConnectionPopup::SetLeaveCity(nullptr);
    Tessel::InternetChecker::ResetStatics();
    EngineTest::TearDown();
  }
  float CardScale() const { return card->transform()->LocalScale().x; }

  engine::Canvas* canvas = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* card = nullptr;
  engine::Button* back = nullptr;
  InternetConnectionPopup* popup = nullptr;
};

TEST_F(InternetConnectionPopupTest, OfflineVerdictOpensTheNoticeAndOnlineClosesIt) {
  Step(12);
  EXPECT_FALSE(panel->ActiveSelf()) << "online: nothing shows";
  EXPECT_FALSE(canvas->Enabled());

  Tessel::InternetChecker::SetVerdict(false);
  Step(8);  // within one 0.1 s check
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(canvas->Enabled());
  EXPECT_TRUE(popup->isOpened);
  Step(70);  // the card has grown in over a second
  EXPECT_NEAR(CardScale(), 1.f, 1e-3f);
  Step(30);
  EXPECT_NEAR(CardScale(), 1.f, 1e-3f) << "it grows once, not at every check";

  Tessel::InternetChecker::SetVerdict(true);
  Step(8);
  EXPECT_FALSE(popup->isOpened);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(canvas->Enabled());
  EXPECT_EQ(CardScale(), 0.f);
}

TEST_F(InternetConnectionPopupTest, SurvivesSceneChangesAndBackLeavesTheCity) {
  int left = 0;
  InternetConnectionPopup::SetLeaveCity([&] { ++left; });
  engine::Ref<InternetConnectionPopup> kept = popup;
  engine_->Scenes().LoadScene("Main Menu");
  scene_ = nullptr;
  Step();
  ASSERT_TRUE(kept.Get());
  Tessel::InternetChecker::SetVerdict(false);
  Step(8);
  back->Press();
  EXPECT_EQ(left, 1);
}

class InternetConnectionTemplateTest : public InternetConnectionPopupTest {
 protected:
  std::string ContentRoot() const override { return std::string(PINPATH_SOURCE_DIR) + "/content"; }
};

TEST_F(InternetConnectionTemplateTest, TemplateWiresItsPartsAndStartsHidden) {
  engine::GameObject* root = engine::Resources::Instantiate("TimeAPI/InternetConnectionPopup");
  ASSERT_NE(root, nullptr);
  auto* notice = root->GetComponent<InternetConnectionPopup>();
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(notice->canvas.Get() && notice->panel.Get() && notice->popup.Get() && notice->back.Get());
  EXPECT_FALSE(notice->canvas.Get()->Enabled());
  EXPECT_FALSE(notice->panel.Get()->ActiveSelf());
  EXPECT_EQ(notice->popup.Get()->transform()->LocalScale().x, 0.f);
  Tessel::InternetChecker::SetVerdict(false);
  Step(70);
  EXPECT_TRUE(notice->panel.Get()->ActiveInHierarchy());
  EXPECT_TRUE(notice->back.Get()->gameObject()->ActiveInHierarchy());
}
