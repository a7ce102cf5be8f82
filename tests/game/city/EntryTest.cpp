/*
 * Checks the ways into and out of the city: the home button, its coming-soon label, the win-screen
 * marks, the reward badge, the intro and a full round trip between game and city. The simpler
 * tests build widgets by hand, wire their public fields and then activate or call them. The road
 * tests add HTTP, SDK and clock services, so a button press runs the real entry, which finishes
 * over several frames and is waited for by polling. Level, coins and building progress live in
 * static stores shared by these classes, so a test sets them before the object that reads them
 * starts working.
 */
#include <chrono>
#include <thread>

#include "CityFixture.h"
#include "city/BuildingComingSoon.h"
#include "city/BuildingModule.h"
#include "city/BuildingModuleActionChecker.h"
#include "city/BuildingModuleIntro.h"
#include "city/BuildingModuleTrigger.h"
#include "city/CityBuilderMoneyHelper.h"
#include "city/GUIBuildingModuleTracker.h"
#include "city/TestBuildingModule.h"
#include "config/GameConfig.h"
#include "framework/ServiceProvider.h"
#include "persistence/SaveController.h"
#include "platform/net/HttpSystem.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/core/SdkSystem.h"
#include "platform/sdk/core/Worker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/TimeProvider.h"
#include "widgets/InternetConnectionPopup.h"

namespace city_test {

class EntryTest : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    config_ = Make("Config")->AddComponent<GameConfig>();
    // The level counts passed levels, while SaveController::highestLevel is one ahead of them.
    // With 4 here, highestLevel 4 means 3 passed and still locked, and highestLevel 5 means 4
    // passed and open.
    config_->BuildingModuleUnlockLevel = 4;
    config_->ServerBuildingModuleEnabled = "1";
  }
  // Objects start inactive by default, for two reasons: a component's fields can be wired before
  // activation makes it read them, and a mark found active later must have been switched on by the
  // code under test.
  engine::GameObject* Obj(const char* name, bool active = false) {
    engine::GameObject* o = Make(name);
    o->SetActive(active);
    return o;
  }
  GameConfig* config_ = nullptr;
};

// The table covers both sides of the limit and the switch. Highest level 4 gives "3/4 lvl" with
// the soon mark, and 5 gives "4/4 lvl" with the open mark. With the flag at "0" both marks stay
// off even at level 9, while the label still counts and does not stop at the target: "8/4 lvl".
TEST_F(EntryTest, HomeButtonShowsComingSoonUntilTheUnlockLevelAndNothingWhenSwitchedOff) {
  struct Case {
    const char* flag;
    int highest;
    bool soon, open;
    const char* tip;
  };
  const Case cases[] = {
      {"1", 4, true, false, "3/4 lvl"}, {"1", 5, false, true, "4/4 lvl"}, {"0", 9, false, false, "8/4 lvl"}};
  for (const Case& k : cases) {
    config_->ServerBuildingModuleEnabled = k.flag;
    SaveController::highestLevel = k.highest;
    auto* trigger = Make("City Button")->AddComponent<BuildingModuleTrigger>();
    engine::GameObject* soon = Obj("Soon");
    engine::GameObject* open = Obj("Open");
    trigger->comingSoon = soon;
    trigger->activationIcon = open;
    // The marks were assigned after the component was added, so Apply is called by hand to weigh
    // the current flag and level with both marks in place.
    trigger->Apply();
    EXPECT_EQ(soon->ActiveSelf(), k.soon) << k.flag << " " << k.highest;
    EXPECT_EQ(open->ActiveSelf(), k.open) << k.flag << " " << k.highest;
    engine::GameObject* button = Obj("Coming Soon");
    auto* tip = Make("Tip", button->transform())->AddComponent<engine::Text>();
    auto* label = button->AddComponent<BuildingComingSoon>();
    label->tipText = tip;
    // Activation comes last because it fills in the tip: the text is read on the next line without
    // stepping a frame, so tipText must already be set.
    button->SetActive(true);
    EXPECT_EQ(tip->GetText(), k.tip);
  }
}

TEST_F(EntryTest, ComingSoonWigglesOnceForTapsDuringAWiggle) {
  engine::GameObject* button = Make("Coming Soon");
  button->AddComponent<engine::Button>();
  auto* soon = button->AddComponent<BuildingComingSoon>();
  soon->Wiggle();
  EXPECT_TRUE(soon->Wiggling());
  StepSeconds(0.5f);
  soon->Wiggle();
  // This ends 1.1 s after the first tap but only 0.6 s after the second. The gap is what tells an
  // ignored tap from one that restarted the wiggle.
  StepSeconds(0.6f);
  EXPECT_FALSE(soon->Wiggling());  // the second tap did not restart it
}

TEST_F(EntryTest, WinScreenMarksAndGameplayMarksFollowTheUnlock) {
  SaveController::highestLevel = 6;  // 5 levels passed, U = 4
  // The tracker sits on an inactive object until its four marks are wired, because switching that
  // object on and off is what drives them.
  auto* tracker = Obj("Win")->AddComponent<GUIBuildingModuleTracker>();
  engine::GameObject *soonGame = Obj("SoonGame"), *openGame = Obj("OpenGame"), *soonWin = Obj("SoonWin"),
                     *openWin = Obj("OpenWin");
  tracker->comingSoonInGame = soonGame;
  tracker->activationIconInGame = openGame;
  tracker->comingSoonWin = soonWin;
  tracker->activationIconWin = openWin;
  tracker->gameObject()->SetActive(true);
  EXPECT_TRUE(openWin->ActiveSelf());
  EXPECT_FALSE(soonWin->ActiveSelf());
  EXPECT_FALSE(openGame->ActiveSelf());
  // Switching the tracker's object off hands over from the win marks to the gameplay marks, so the
  // open mark of the win screen goes out and the one in the game lights up.
  tracker->gameObject()->SetActive(false);
  EXPECT_TRUE(openGame->ActiveSelf());
  EXPECT_FALSE(soonGame->ActiveSelf());
  EXPECT_FALSE(openWin->ActiveSelf());
}

TEST_F(EntryTest, HomeBadgeShowsAsSoonAsTheEarliestRewardIsDue) {
  SaveController::SetCoin(0);
  SaveController::highestLevel = 1;
  BuildingModuleUserData::SetBuildingSpotHouseLevel(0, 1, 4);  // the last house: nothing to buy with 0 coins
  BuildingModuleUserData::SetBuildingSpotDecorationLevel(0, 1, 2);
  BuildingModuleUserData::SetNextRewardTime(0, 1, now_.AddMinutes(3));
  IslandsConfig config = Shipped();
  // Rungs paid for in another way could be available with 0 coins and raise the badge by
  // themselves. Pricing them all in coins leaves the waiting reward as the only cause.
  for (auto& island : config.Islands)
    for (auto& spot : island.BuildingSpotsData)
      for (auto& rung : spot.DecorationUpgrades) rung.UpgradePurchaseType = UpgradeData::PurchaseType::Coins;
  // The edited copy has to be installed before the checker is activated below, or its first check
  // would see other prices.
  BuildingModuleConfigHelper::SetConfig(std::make_unique<IslandsConfig>(config));
  engine::GameObject* button = Obj("City Button");
  auto* checker = button->AddComponent<BuildingModuleActionChecker>();
  engine::GameObject* badge = Make("Badge", button->transform());
  badge->SetActive(false);
  checker->_actionAvailableanimationBadge = badge;
  button->SetActive(true);
  Step();
  EXPECT_FALSE(checker->BadgeShown());
  EXPECT_EQ(checker->NextRewardTime(), now_.AddMinutes(3));
  // The clock lands exactly on the due time, so this also fixes the boundary: a reward due now
  // counts as due.
  now_ = now_.AddMinutes(3);
  Step();
  EXPECT_TRUE(checker->BadgeShown());

  SaveController::SetCoin(100);  // enough for a first house: shown at the check
  // Hidden by hand, so CheckUpdates has to show the badge again and the last expectation cannot
  // pass on the state left from before.
  badge->SetActive(false);
  checker->CheckUpdates();
  EXPECT_TRUE(checker->BadgeShown());
}

// The whole road in: the trusted clock answers, the city opens with the profile's coins, coins
// spent there leave the profile at once, and the way back keeps them.
class EntryRoadTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    engine_->System<engine::HttpSystem>();
    engine_->System<sdk::SdkSystem>();
    sdk::SdkConfig::Instance().Set(nlohmann::json::object());
    engine::GameObject* services = Make("Services");
    services->AddComponent<Tessel::ServiceProvider>();
    engine::DontDestroyOnLoad(services);  // the start-up object outlives the scenes
    clock_ =
        Make("Clock", services->transform())->AddComponent<_Tessel::PrivateLayer::Scripts::TimeProvider>();
    TrustedClock::SetSource(nullptr);  // the real trusted clock this time
  }
  // Background work gets a limited time to finish before the base teardown runs, so that a late
  // job does not overlap with it.
  void TearDown() override {
    sdk::Worker::Instance().WaitIdle(2);
    EntryTest::TearDown();
  }
  // Steps frames until the condition holds. The 1 ms sleep matters because simulated frames alone
  // give background threads no real time to answer. The condition is tested before each frame and
  // once more at the end, so it must be harmless to repeat, and success in the last frame still
  // counts. If it is already true, no frame is stepped.
  bool StepUntil(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  _Tessel::PrivateLayer::Scripts::TimeProvider* clock_ = nullptr;
};

TEST_F(EntryRoadTest, TwoTapsEnterOnceAndCoinsSpentReachTheProfile) {
  SaveController::SetCoin(500);
  SaveController::highestLevel = 7;
  auto* button = Make("City Button")->AddComponent<engine::Button>();
  button->gameObject()->AddComponent<TestBuildingModule>();
  button->Press();
  // The second press comes before any frame is stepped, while the first entry is still pending.
  // The single CityBuilderMoneyHelper found below shows that the city was not entered twice.
  button->Press();
  ASSERT_TRUE(StepUntil([] { return BuildingModule::IsInited; }));
  BuildingModuleController* city = nullptr;
  // IsInited alone is not enough: the controller is looked up again on each try until it exists
  // and reports itself initialized. The capture by reference leaves the found controller in `city`
  // for the rest of the test.
  ASSERT_TRUE(StepUntil([&] {
    city = engine::FindObjectOfType<BuildingModuleController>();
    return city && city->Initialized();
  }));
  Step(3);
  auto helpers = engine::FindObjectsOfType<CityBuilderMoneyHelper>(true);
  EXPECT_EQ(helpers.size(), 1u);
  EXPECT_EQ(BuildingModule::OpenedLevelsNum, 7);
  EXPECT_EQ(BuildingModuleUserData::CoinsNum, 500);

  const UpgradeData first = Shipped().Islands[0].BuildingSpotsData[0].HouseUpgrades[0];
  ASSERT_TRUE(Spot(city, 0, 0)->Upgrade(first));
  // The profile and the city keep separate coin counts. Both are checked right after the purchase,
  // with no frame between, so the spending must reach the profile at once and not only on the way
  // out.
  EXPECT_EQ(SaveController::coin, 500 - first.CoinsPrice);
  EXPECT_EQ(BuildingModuleUserData::CoinsNum, 500 - first.CoinsPrice);

  BuildingModule::ReturnToGameScene(false);
  Step(3);
  EXPECT_FALSE(BuildingModule::IsInited);
  EXPECT_EQ(SaveController::coin, 500 - first.CoinsPrice);
  EXPECT_TRUE(engine::FindObjectsOfType<CityBuilderMoneyHelper>(true).empty());
  // Level 0 is the first house and -1 means none, so 0 shows that the purchase outlived the city
  // scene.
  EXPECT_EQ(BuildingModuleUserData::GetBuildingSpotHouseLevel(0, 0), 0);
}

TEST_F(EntryRoadTest, EnteringTheCityAgainKeepsOneOfflineNotice) {
  using Orvane::Editor::Controller::TimeAPI::InternetConnectionPopup;
  auto* button = Make("City Button")->AddComponent<engine::Button>();
  button->gameObject()->AddComponent<TestBuildingModule>();
  engine::DontDestroyOnLoad(button->gameObject());  // pressed again after the city is left
  InternetConnectionPopup* first = nullptr;
  // The first round enters from the game, and the second leaves the city and enters again. Leaving
  // is waited for first, so that the second wait for IsInited cannot be satisfied by the earlier
  // visit.
  for (int entry = 1; entry <= 2; ++entry) {
    SCOPED_TRACE(entry);
    if (entry == 2) {
      BuildingModule::ReturnToGameScene(false);
      ASSERT_TRUE(StepUntil([] { return !BuildingModule::IsInited; }));
      Step(3);
    }
    button->Press();
    ASSERT_TRUE(StepUntil([] { return BuildingModule::IsInited; }));
    ASSERT_TRUE(StepUntil([] {
      auto* city = engine::FindObjectOfType<BuildingModuleController>();
      return city && city->Initialized();
    }));
    auto notices = engine::FindObjectsOfType<InternetConnectionPopup>(true);
    ASSERT_EQ(notices.size(), 1u);
    // The popup from the first entry is remembered, so the second round checks for the very same
    // object and not merely for a count of one.
    if (!first) first = notices[0];
    EXPECT_EQ(notices[0], first);
  }
}

TEST_F(EntryTest, TheIntroSurvivesSceneLoadsAndACopyShowsTheSurvivor) {
  engine::GameObject* root = Make("Intro");
  engine::GameObject* window = Make("Window", root->transform());
  window->SetActive(false);
  auto* intro = root->AddComponent<BuildingModuleIntro>();
  intro->startWindow = window;
  EXPECT_EQ(BuildingModuleIntro::Instance(), intro);
  engine::GameObject* copyRoot = Make("Intro Copy");
  auto* copy = copyRoot->AddComponent<BuildingModuleIntro>();
  // The copy has no startWindow of its own, so the window can only open if Show is passed on to
  // the first instance.
  copy->Show();
  EXPECT_TRUE(window->ActiveSelf());
  intro->Hide();
  EXPECT_FALSE(window->ActiveSelf());
}

}  // namespace city_test
