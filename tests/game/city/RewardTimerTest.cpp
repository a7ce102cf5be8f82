/*
 * Checks when a building's coin reward becomes due, how much it pays and how its timer starts
 * again. Most tests write a house, a reward and a due time to the store, open the city so that its
 * spots read them, then move the trusted clock and collect by tapping a timer or through
 * collect-all. Payouts arrive through the CoinsEarned event and are gathered in a list, so both
 * their number and their amounts can be checked. A tap pays the reward once, collect-all pays it
 * double, and both use it up.
 */
#include <vector>

#include "CityFixture.h"
#include "city/BuildingSpotRewardTimerUI.h"
#include "persistence/ComplexDataSaver.h"
#include "platform/engine/Log.h"

namespace city_test {

class RewardTimerTest : public CityTest {
 protected:
  // Spot (0, s) stored with a house of level 0, a waiting reward and its timer `fromNow` away.
  void StoreBuilt(int s, int reward, engine::TimeSpan fromNow) {
    // Level 0 is the first house. These values must be stored before Open, because spots take them
    // from the store when the city is opened.
    BuildingModuleUserData::SetBuildingSpotHouseLevel(0, s, 0);
    BuildingModuleUserData::SetCurrentCoinsReward(0, s, reward);
    BuildingModuleUserData::SetNextRewardTime(0, s, now_ + fromNow);
  }
  // May be called more than once in a test to imitate a restart. `city_` then points to the newest
  // controller, which gets its own subscription, while `earned_` keeps collecting across both.
  BuildingModuleController* Open() {
    city_ = OpenCity(Shipped(), 10'000, 1);
    city_->CoinsEarned.Add([this](int n) { earned_.push_back(n); });
    return city_;
  }
  BuildingSpotRewardTimerUI* Timer(int s) { return Spot(city_, 0, s)->RewardTimerUi(); }

  BuildingModuleController* city_ = nullptr;
  std::vector<int> earned_;
};

using engine::TimeSpan;

TEST_F(RewardTimerTest, FirstRewardComesOneIntervalAfterTheFirstHouseAndPaysOnce) {
  Open();
  BuildingSpot* spot = Spot(city_, 0, 0);
  const UpgradeData first = Shipped().Islands[0].BuildingSpotsData[0].HouseUpgrades[0];
  ASSERT_TRUE(spot->Upgrade(first));
  city_->ExitUpgradeMode();  // the panel closes: the new timer shows
  EXPECT_EQ(spot->NextRewardTime(), now_.AddMinutes(5));
  now_ = now_.AddMinutes(5).AddSeconds(-1);
  // The trusted clock and frame time are separate: now_ moves only by hand, and StepSeconds runs
  // frames so that the timer widget can notice the change. Here now_ stays one second short of the
  // due time, so the reward must not be ready.
  StepSeconds(1.1f);
  EXPECT_EQ(spot->GetAvailableCoinsRewardAmount(), 0);
  EXPECT_FALSE(Timer(0)->RewardCanBeReceived());
  Timer(0)->Press();
  EXPECT_TRUE(earned_.empty());

  now_ = now_.AddSeconds(1);
  StepSeconds(1.1f);
  EXPECT_EQ(spot->GetAvailableCoinsRewardAmount(), first.CoinsReward);
  ASSERT_TRUE(Timer(0)->RewardCanBeReceived());
  const int coins = BuildingModuleUserData::CoinsNum;
  Timer(0)->Press();
  // The first tap uses up the reward, so neither the second tap nor collect-all may pay again. The
  // single entry in `earned_` proves it.
  Timer(0)->Press();
  city_->CollectCoinsFromAllSpots();
  EXPECT_EQ(earned_, std::vector<int>{first.CoinsReward});
  EXPECT_EQ(BuildingModuleUserData::CoinsNum, coins + first.CoinsReward);
  EXPECT_EQ(BuildingModuleUserData::GetNextRewardTime(0, 0, 5), now_.AddMinutes(5));
}

TEST_F(RewardTimerTest, AfterARestartSeveralIntervalsLateTheSpotOffersOneReward) {
  StoreBuilt(0, 10, TimeSpan::FromMinutes(5));
  Open();
  now_ = now_.AddMinutes(5 * 6);  // the app was closed for six intervals
  Open();                         // the scene loaded again, its spots read the store
  EXPECT_EQ(Spot(city_, 0, 0)->GetAvailableCoinsRewardAmount(), 10);
  EXPECT_EQ(city_->CoinsAmountFromSpots(), 10);
  city_->CollectCoinsFromAllSpots();  // the video's payout: twice the one reward
  // The reward fell due after 5 minutes and the clock stands at 30, yet the missed intervals do
  // not add up: one reward of 10, doubled by collect-all, gives 20.
  EXPECT_EQ(earned_, std::vector<int>{20});
  EXPECT_EQ(city_->CoinsAmountFromSpots(), 0);
  Timer(0)->Press();
  EXPECT_EQ(earned_.size(), 1u);
}

TEST_F(RewardTimerTest, ATimerBeyondOneIntervalAfterTheClockWentBackWaitsOneIntervalAtMost) {
  StoreBuilt(0, 10, TimeSpan::FromDays(3));  // set by a clock that was three days ahead
  StoreBuilt(1, 10, TimeSpan::FromMinutes(2));
  Open();
  EXPECT_EQ(Spot(city_, 0, 0)->NextRewardTime(), now_.AddMinutes(5));
  // The shortened time must also be written back to the store, or the next start would read the
  // three-day timer again.
  EXPECT_EQ(BuildingModuleUserData::GetNextRewardTime(0, 0, 5), now_.AddMinutes(5));
  // Two minutes lies within the five-minute interval, so this timer is kept as stored.
  EXPECT_EQ(Spot(city_, 0, 1)->NextRewardTime(), now_.AddMinutes(2));
  EXPECT_TRUE(engine::Log::Contains("beyond one interval", engine::LogLevel::Warning));

  // A ready reward becomes unready again when the trusted clock is moved back before it.
  now_ = now_.AddMinutes(3);
  StepSeconds(1.1f);
  ASSERT_TRUE(Timer(1)->RewardCanBeReceived());
  // Spot 1 is due at +2 minutes. The clock goes to +3, where the reward is ready, then back to +1,
  // one minute before it is due.
  now_ = now_.AddMinutes(-2);
  StepSeconds(1.1f);
  EXPECT_FALSE(Timer(1)->RewardCanBeReceived());
  EXPECT_EQ(Spot(city_, 0, 1)->GetAvailableCoinsRewardAmount(), 0);
}

TEST_F(RewardTimerTest, CollectAllPaysEveryReadySpotTwiceAndLeavesTheOthers) {
  StoreBuilt(0, 10, TimeSpan::FromMinutes(-1));
  StoreBuilt(1, 25, TimeSpan::FromMinutes(-30));
  StoreBuilt(2, 7, TimeSpan::FromMinutes(3));
  Open();
  EXPECT_EQ(city_->CoinsAmountFromSpots(), 35);  // the button shows twice this
  city_->CollectCoinsFromAllSpots();
  // There is one event per ready spot, each with twice its reward: 10 and 25 become 20 and 50.
  // Being 30 minutes late pays no more than being 1 minute late.
  EXPECT_EQ(earned_, (std::vector<int>{20, 50}));
  // Paid timers restart from the moment of collection, not from the old due time. Spot 2 was not
  // ready and keeps its three minutes.
  EXPECT_EQ(Spot(city_, 0, 0)->NextRewardTime(), now_.AddMinutes(5));
  EXPECT_EQ(Spot(city_, 0, 1)->NextRewardTime(), now_.AddMinutes(5));
  EXPECT_EQ(Spot(city_, 0, 2)->NextRewardTime(), now_.AddMinutes(3));
  // The widgets of the paid spots are no longer ready, so a tap pays nothing more.
  Timer(0)->Press();
  Timer(1)->Press();
  EXPECT_EQ(earned_.size(), 2u);
}

TEST_F(RewardTimerTest, AHouseBoughtWhileARewardWaitsPaysTheOldAmountThenTheNew) {
  StoreBuilt(0, 10, TimeSpan::FromMinutes(-1));
  Open();
  const UpgradeData second = Shipped().Islands[0].BuildingSpotsData[0].HouseUpgrades[1];
  // The city level is raised to what the second rung asks for, since Upgrade refuses a rung that
  // is still locked.
  BuildingModuleUserData::SetLevelNum(second.UnlockLevel);
  ASSERT_TRUE(Spot(city_, 0, 0)->Upgrade(second));
  StepSeconds(1.1f);
  Timer(0)->Press();
  now_ = now_.AddMinutes(5);
  StepSeconds(1.1f);
  Timer(0)->Press();
  // The upgrade must not replace a reward that is already waiting: the old 10 is paid first, and
  // the new house's amount comes only after another full interval.
  EXPECT_EQ(earned_, (std::vector<int>{10, second.CoinsReward}));
}

TEST_F(RewardTimerTest, AnUnreadableStoredTimerRestartsInsteadOfBlockingTheSpot) {
  StoreBuilt(0, 10, TimeSpan::FromMinutes(1));
  // Written after StoreBuilt, so that it replaces the valid time, and before Open, which reads it.
  // The spot then waits a full five minutes instead of the one minute stored at first.
  engine::Prefs::SetString(BuildingModuleUserData::RewardTimerKey(0, 0), "\"not a time\"");
  Open();
  EXPECT_EQ(Spot(city_, 0, 0)->NextRewardTime(), now_.AddMinutes(5));
  EXPECT_TRUE(engine::Log::Contains("unreadable", engine::LogLevel::Error));
}

TEST_F(RewardTimerTest, WithoutTrustedTimeNothingIsPaidAndTheTaskSaysWhy) {
  StoreBuilt(0, 10, TimeSpan::FromMinutes(-1));
  Open();
  // With a working clock the sum is 10. This shows that the zero and the exception below come from
  // the failing clock and not from a missing reward.
  EXPECT_EQ(city_->AsyncCoinsAmountFromSpots().get(), 10);
  TrustedClock::SetSource([]() -> engine::DateTime { throw std::runtime_error("Timer wasnt inited"); });
  EXPECT_EQ(Spot(city_, 0, 0)->GetAvailableCoinsRewardAmount(), 0);
  // The spot answers a failing clock with 0, but the asynchronous sum carries the exception to
  // whoever calls get(), so a caller can tell "no coins" from "no time".
  EXPECT_THROW(city_->AsyncCoinsAmountFromSpots().get(), std::runtime_error);
  city_->CollectCoinsFromAllSpots();
  Timer(0)->Press();
  EXPECT_TRUE(earned_.empty());
}

// Hours wrap at a full day: 26 hours shows as 02:00:00. For smaller spans the parts are padded to
// two digits, so 3903 seconds gives 01:05:03.
TEST(RewardTimerText, RemainingTimeShowsHoursMinutesSecondsWithoutDays) {
  const std::pair<engine::TimeSpan, const char*> table[] = {
      {engine::TimeSpan::FromSeconds(3600 + 5 * 60 + 3), "01:05:03"},
      {engine::TimeSpan::FromHours(26), "02:00:00"},
      {engine::TimeSpan::FromSeconds(59), "00:00:59"},
  };
  for (auto [span, text] : table) EXPECT_EQ(BuildingSpotRewardTimerUI::FormatRemaining(span), text);
}

}  // namespace city_test
