/*
 * Runs AdHelper::ShowRewardAds through a missing provider, a video that pays, one closed early,
 * one that is not loaded, and a held skip-ad ticket. The callback counts payments, so a reward
 * that is paid twice or wrongly shows up in the count, while the notice text and the log tell
 * which path was taken.
 */
#include "ScreensFixture.h"

namespace screens_test {

TEST_F(ScreensTest, NoAdProviderShowsTheConnectionNoticeAndPaysNothing) {
  int paid = 0;
  AdHelper::ShowRewardAds([&] { ++paid; });
  EXPECT_EQ(paid, 0);
  ASSERT_TRUE(NoticeShowing());
  EXPECT_EQ(notify->Text(), "Check your internet connection or try again.");
  EXPECT_TRUE(noticeTitle->ActiveSelf());
  EXPECT_TRUE(noticeClose->gameObject()->ActiveSelf());
  noticeClose->Press();
  EXPECT_FALSE(NoticeShowing());
}

TEST_F(ScreensTest, RewardRunsOnlyWhenTheVideoPays) {
  RewardAds* ads = AddRewardAds();
  int paid = 0;
  AdHelper::ShowRewardAds([&] { ++paid; });
  EXPECT_TRUE(AdHelper::isWatchingAds);
  EXPECT_TRUE(Logged("LogEvent rv_button_click"));
  EXPECT_EQ(paid, 0);
  ads->Finish(true);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(AdHelper::isWatchingAds);
  EXPECT_FALSE(NoticeShowing());

  AdHelper::ShowRewardAds([&] { ++paid; });
  // The count carries over from the first video, so a value still at 1 means the early close added
  // nothing.
  ads->Finish(false);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(notify->Text(), "Don't close Ad while watching.");
  EXPECT_TRUE(Logged("LogEvent rewarded_closed_no_reward"));
}

TEST_F(ScreensTest, UnloadedVideoFailsLikeNoProvider) {
  RewardAds* ads = AddRewardAds(false);
  int paid = 0;
  AdHelper::ShowRewardAds([&] { ++paid; });
  EXPECT_EQ(ads->shows, 0);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(notify->Text(), "Check your internet connection or try again.");
}

TEST_F(ScreensTest, SkipAdTicketPaysAtOnceWithoutAVideo) {
  RewardAds* ads = AddRewardAds();
  SaveController::AddSkipAdTicket(2);
  int paid = 0;
  AdHelper::ShowRewardAds([&] { ++paid; });
  EXPECT_EQ(paid, 1);
  // One of the two tickets is spent, and no video takes part.
  EXPECT_EQ(SaveController::skipAdRemain, 1);
  EXPECT_EQ(ads->shows, 0);
  EXPECT_FALSE(Logged("rv_button_click"));
}

}  // namespace screens_test
