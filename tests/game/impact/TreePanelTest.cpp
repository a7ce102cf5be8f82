/*
 * Runs the tree panel through its progress and introduction states and compares what the player
 * sees with what is stored. A test seeds the stored percent or flags, opens a state, advances game
 * time with Run and presses a button that is showing. The stored preferences carry progress from
 * one opening to the next, while TreePanelFlag says that a panel is open. The last two tests cover
 * the panel's neighbours: the introduction after a win, which hands over to the bar, and the
 * rating prompt, which holds back while the flag is set.
 */
#include <chrono>
#include <thread>

#include "ImpactFixture.h"
#include "framework/TreePanelFlag.h"
#include "impact/DotsIntro.h"
#include "platform/sdk/impact/LocalImpactService.h"
#include "sdk/SdkTestSupport.h"
#include "session/RatingController.h"

namespace impact_test {

class TreePanelTest : public ImpactTest {
 protected:
  void SetUp() override {
    ImpactTest::SetUp();
    Counting();
    MakePanel();
  }
  // Opens the progress state as the win screen does; `closed` counts the continuation.
  void OpenProgress() {
    // The caller raises the flag for the progress state, whereas ShowIntro raises it itself.
    // Closing the panel clears it in both cases.
    TreePanelFlag::SetOpen(true);
    panel->ShowProgress([this] { ++closed; });
  }
  // Can be null before a certificate page has been opened, so tests assert it or test it before
  // use.
  engine::WebViewPanel* View() const { return progress->view.Get(); }
  int closed = 0;
};

TEST_F(TreePanelTest, GrowthCountsFromTheStoredPercentAndEndsAtTheNewOne) {
  engine::Prefs::SetInt(DotsConstants::DotsProgressPercents, 40);
  OpenProgress();
  EXPECT_EQ(PercentText(), "40%");
  EXPECT_EQ(Stored(DotsConstants::DotsProgressPercents), 40) << "stored once the panel is opaque";
  EXPECT_EQ(progress->titleText.Get()->GetText(), "Keep playing you\u2019re making an impact!");
  // At 3.2 seconds the stored percent is already 50 while the label is still counting up from 40:
  // storage runs ahead of the animation. Another 0.6 seconds brings the label to its end.
  Run(0.5f + 0.2f + 2.f + 0.5f);
  EXPECT_EQ(Stored(DotsConstants::DotsProgressPercents), 50);
  const std::string midway = PercentText();
  EXPECT_TRUE(midway != "40%" && midway != "50%") << midway;
  Run(0.6f);
  EXPECT_EQ(PercentText(), "50%");
  EXPECT_NEAR(progress->progressTree.Get()->GetFill(), 0.5f, 1e-3);
  Run(3.f);
  // First eligible panel: the boost, and no-thanks 1.5 s later.
  EXPECT_TRUE(Shown(progress->rv));
  EXPECT_TRUE(Shown(progress->noThanks));
  EXPECT_FALSE(Shown(progress->tapToContinue));
  // Making the offer restarts the countdown at 6, which keeps the boost away from the panels that
  // follow.
  EXPECT_EQ(Stored(DotsConstants::DE_boost_tree_RV_offer_currentTimes), 6);
  EXPECT_TRUE(TreePanelFlag::IsOpen());
  progress->noThanks.Get()->Press();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(panel->gameObject()->ActiveSelf());
  EXPECT_FALSE(TreePanelFlag::IsOpen());
}

TEST_F(TreePanelTest, ABoostGrowsFromTheStoredPercentOnceAndAnUnfinishedVideoChangesNothing) {
  engine::Prefs::SetInt(DotsConstants::DotsProgressPercents, 40);
  OpenProgress();
  Run(7.f);
  ASSERT_TRUE(Shown(progress->rv));
  progress->rv.Get()->Press();
  // A video that ends unfinished leaves the offer and the stored 50 as they were, so the button
  // can be pressed again.
  ads->Finish(false);
  EXPECT_TRUE(Shown(progress->rv));
  EXPECT_TRUE(Shown(progress->noThanks));
  EXPECT_EQ(Stored(DotsConstants::DotsProgressPercents), 50);

  progress->rv.Get()->Press();
  ads->Finish(true);
  // The boost adds a second step of 10 to the 50 already stored. Like the first growth, it is
  // stored before the label has counted up to it.
  EXPECT_EQ(Stored(DotsConstants::DotsProgressPercents), 60);
  EXPECT_FALSE(Shown(progress->rv));
  EXPECT_FALSE(Shown(progress->noThanks));
  EXPECT_TRUE(Shown(progress->tapToContinue));
  Run(4.f);
  EXPECT_EQ(PercentText(), "60%");
  Run(2.f);
  EXPECT_FALSE(Shown(progress->rv)) << "one boost per opening";
  EXPECT_EQ(ads->shows, 2);
  progress->tapToContinue.Get()->Press();
  EXPECT_EQ(closed, 1);
}

// Ten full bars from an empty tree with the defaults: boosts offered on the first and seventh,
// the tenth goes straight to planting.
TEST_F(TreePanelTest, TenFullBarsReachTheTreeAndTheLastOffersPlantingDirectly) {
  // Bar 1 finds the countdown at 0, offers the boost and stores 6. Bars 2 to 6 count it down to 1,
  // bar 7 brings it to 0 and offers again, and bars 8 and 9 are left at 5 and 4.
  std::vector<int> offers;
  for (int bar = 1; bar <= 10; ++bar) {
    OpenProgress();
    Run(7.f);
    // The tenth panel stays open for the checks below. It shows the planting button, so there is
    // no continue button to press.
    if (bar == 10) break;
    if (Shown(progress->rv)) offers.push_back(bar);
    // Declining through no-thanks keeps the growth at 10 per bar; a boost taken here would fill
    // the tree before the tenth bar.
    engine::Button* out =
        Shown(progress->tapToContinue) ? progress->tapToContinue.Get() : progress->noThanks.Get();
    out->Press();
  }
  EXPECT_EQ(offers, (std::vector<int>{1, 7}));
  EXPECT_EQ(Stored(DotsConstants::DotsProgressPercents), 100);
  EXPECT_TRUE(Shown(progress->plantYourTree));
  EXPECT_FALSE(Shown(progress->rv));
  EXPECT_FALSE(Shown(progress->tapToContinue));
  EXPECT_EQ(progress->titleText.Get()->GetText(), "You did it!");
}

TEST_F(TreePanelTest, PlantingIsStoredAndTheStandInsCertificateIsShown) {
  // 95 plus a growth of 10 passes 100, so this also checks that the label stops at 100%. The
  // planting button is there after one second, before the count has to be finished.
  engine::Prefs::SetInt(DotsConstants::DotsProgressPercents, 95);
  OpenProgress();
  Run(1.f);
  ASSERT_TRUE(Shown(progress->plantYourTree));
  progress->plantYourTree.Get()->Press();
  // Planting is stored on the press itself, before a certificate has arrived; the failure test
  // below relies on the same order.
  EXPECT_EQ(Stored(DotsConstants::DotsFeatureCompleted), 1);
  EXPECT_FALSE(Shown(progress->plantYourTree));
  Run(7.f);
  EXPECT_EQ(PercentText(), "100%");
  ASSERT_TRUE(View());
  EXPECT_TRUE(View()->Model().IsOpen());
  EXPECT_EQ(View()->Model().Url(), std::string(sdk::LocalImpactService::kPageBase) + "LOCAL-000001");
  EXPECT_EQ(engine::Prefs::GetString(DotsConstants::DE_saved_sertificate_id), "LOCAL-000001");
  EXPECT_EQ(View()->LineTexts()[0].Get()->text, "Certificate LOCAL-000001");
  EXPECT_TRUE(Shown(progress->close));
  // The page's button hands its address to the URL opener (recording only under test).
  ASSERT_TRUE(View()->BrowserButton()->gameObject()->ActiveSelf());
  View()->BrowserButton()->Press();
  EXPECT_EQ(engine::UrlOpener::Recorded(), std::vector<std::string>{View()->Model().Url()});
  View()->CloseButton()->Press();
  EXPECT_EQ(closed, 1);
}

TEST_F(TreePanelTest, AFailedCertificateKeepsThePlantingAndSaysWhatHappened) {
  sdk_test::LoopbackServer server;
  server.server.Post("/api/v1/certificate/add",
                     [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
  server.Start();
  // With a url configured, the certificate request goes to the loopback server and gets its 503.
  // In the test above, the local service answers with an id of its own.
  sdk::SdkConfig::Instance().Set({{"impact_service", {{"url", server.Url("")}, {"basic_user", "u"}}}});
  engine::Prefs::SetInt(DotsConstants::DotsProgressPercents, 100);
  OpenProgress();
  Run(1.f);
  progress->plantYourTree.Get()->Press();
  Run(5.f);
  // The loopback answer takes real time.
  for (int i = 0; i < 2000 && !(View() && View()->Model().IsOpen()); ++i) {
    // Sleeping gives the server thread time to answer, and the step lets the panel act on the
    // answer. The loop gives up after 2000 rounds, about 4 seconds of sleep, and the assertion
    // after it then fails.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Step(1, 0.05f);
  }
  ASSERT_TRUE(View());
  EXPECT_TRUE(View()->Model().IsOpen());
  EXPECT_TRUE(View()->Model().Url().empty()) << "no page was received";
  EXPECT_NE(View()->Model().Message().find("HTTP 503"), std::string::npos);
  EXPECT_FALSE(View()->BrowserButton()->gameObject()->ActiveSelf()) << "nothing to open";
  EXPECT_EQ(engine::Prefs::GetString(DotsConstants::DE_saved_sertificate_id), "");
  EXPECT_EQ(Stored(DotsConstants::DotsFeatureCompleted), 1);
  ASSERT_TRUE(Shown(progress->close));
  progress->close.Get()->Press();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(panel->gameObject()->ActiveSelf());
}

TEST_F(TreePanelTest, TheFirstIntroductionRunsOnceThenTheStartButtonShowsAtOnce) {
  engine::Prefs::SetInt(DotsConstants::DotsFirstIntro, 0);
  panel->ShowIntro();
  EXPECT_TRUE(TreePanelFlag::IsOpen());
  // Both flags are written at opening, not at the end of the video, so an introduction that is cut
  // short still counts as seen.
  EXPECT_EQ(Stored(DotsConstants::DotsFirstIntro), 1);
  EXPECT_EQ(Stored(DotsConstants::DotsAllowShowProgressIntro), 1);
  EXPECT_FALSE(Shown(intro->exit));
  Run(1.4f);
  EXPECT_TRUE(intro->videoTexture.Get()->gameObject()->ActiveSelf());
  EXPECT_TRUE(intro->player.Get()->IsPlaying());
  EXPECT_FALSE(Shown(intro->start));
  // The buttons arrive one after the other: start is there by 9.4 seconds, exit only by 11.4.
  Run(8.f);
  EXPECT_TRUE(Shown(intro->start));
  EXPECT_FALSE(Shown(intro->exit));
  Run(2.f);
  ASSERT_TRUE(Shown(intro->exit));
  panel->exit.Get()->Press();
  EXPECT_FALSE(TreePanelFlag::IsOpen());

  panel->ShowIntro();
  EXPECT_TRUE(Shown(intro->start));
  EXPECT_TRUE(intro->treeContent[0].Get()->ActiveSelf());
  EXPECT_FALSE(intro->videoTexture.Get()->gameObject()->ActiveSelf());
}

TEST_F(TreePanelTest, TheExplanationVideoEndsInPlay) {
  int plays = 0;
  // The listener captures the local counter by reference, so it has to be removed before the test
  // returns.
  EventSystemServiceStatic::AddListener(this, DotsConstants::ON_TREE_INTRO_PLAY, "count",
                                        [&](const EventArgs&) { ++plays; });
  panel->ShowIntro();
  intro->start.Get()->Press();
  EXPECT_FALSE(Shown(intro->start));
  // The panel is still open at 39 seconds and has closed by 40.5 without another press, sending
  // the play event once.
  Run(39.f);
  EXPECT_TRUE(panel->gameObject()->ActiveSelf());
  Run(1.5f);
  EXPECT_FALSE(panel->gameObject()->ActiveSelf());
  EXPECT_EQ(plays, 1);
  EventSystemServiceStatic::RemoveListener(this, DotsConstants::ON_TREE_INTRO_PLAY, "count");
}

}  // namespace impact_test

namespace impact_test {

// The introduction after a win: once, past the unlock level; closing it brings in the game
// screen's bar with its own introduction.
TEST_F(ImpactTest, TheIntroductionAfterAWinRunsOnceAndHandsOverToTheBar) {
  Services({{"de_feature_activated_ab_test", "1"}});
  // One past the unlock level of 5, since at level 5 itself the introduction in the game screen is
  // not due yet.
  SaveController::highestLevel = 6;
  engine::GameObject* canvas = Make("Bar Canvas");
  auto* group = canvas->AddComponent<engine::CanvasGroup>();
  TreeProgressBar* bar = MakeBar(canvas->transform());
  bar->inGameProgressBar = true;
  engine::GameObject* root = Make("Intro");
  // Starts inactive, so that the root being active later proves that Show turned it on.
  root->SetActive(false);
  auto* intro = root->AddComponent<Controllers::DotsIntro>();
  intro->bar = bar;
  intro->barCanvas = group;
  intro->exit = MakeButton("Exit", root->transform());
  intro->start = MakeButton("Start", root->transform());
  Step(1);

  intro->Show();
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_TRUE(TreePanelFlag::IsOpen());
  EXPECT_EQ(Stored(DotsConstants::DotsFirstIntro), 1);
  Run(11.5f);
  ASSERT_TRUE(Shown(intro->exit));
  intro->exit.Get()->Press();
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_FALSE(TreePanelFlag::IsOpen());
  // The bar starts fully transparent when the introduction closes and has faded in 1.5 seconds
  // later.
  EXPECT_EQ(group->alpha, 0.f);
  Run(1.5f);
  EXPECT_EQ(group->alpha, 1.f);
  EXPECT_EQ(Stored(DotsConstants::DotsFirstProgressBarIntro), 1) << "the bar's introduction ran";

  intro->Show();
  EXPECT_FALSE(root->ActiveSelf()) << "shown once";
}

}  // namespace impact_test

namespace impact_test {

// The rating prompt stays away while either tree panel or the introduction after a win is open.
TEST_F(TreePanelTest, TheRatingPromptWaitsWhileATreePanelIsOpen) {
  GameConfig* config = Make("Config")->AddComponent<GameConfig>();
  config->rate_us_first_show = 3;
  // Establishes that level 3 does ask for a rating, so the refusals below can be put down to the
  // open panel.
  ASSERT_TRUE(RatingController::ShouldAskRating(3));

  engine::Prefs::SetInt(DotsConstants::DotsProgressPercents, 40);
  OpenProgress();
  Run(7.f);
  EXPECT_FALSE(RatingController::ShouldAskRating(3)) << "progress panel open";
  progress->noThanks.Get()->Press();
  EXPECT_TRUE(RatingController::ShouldAskRating(3));

  panel->ShowIntro();
  EXPECT_FALSE(RatingController::ShouldAskRating(3)) << "introduction open";
  panel->Hide();
  EXPECT_TRUE(RatingController::ShouldAskRating(3));
}

}  // namespace impact_test
