/*
 * Takes the win screen through a whole round on an object tree built by hand: the reward draw, the
 * payment, the count-down offer, the coin flight and the closing call. The fixture wires the
 * references while the screen's root is inactive. A test then usually pins the reward with
 * UseRange, calls ShowWin, steps time forward and presses buttons. Results are read from three
 * places that can differ for a while: the saved balance, the labels on the screen and the recorded
 * continuation calls. Tests with videos or remote values add their own provider first.
 */
#include "FakeRemoteConfig.h"
#include "ScreensFixture.h"
#include "framework/BaseRemoteConfigProvider.h"
#include "impact/DotsConstants.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/Random.h"
#include "platform/sdk/core/CallLog.h"
#include "platform/sdk/core/SdkConfig.h"
#include "screens/PopupWin.h"
#include "skins/SkinHelper.h"
#include "skins/SkinLoader.h"

namespace screens_test {

// A win screen built in code with the count-down offer, the no-thanks button and flying coins.
class WinTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    config = Make("Config")->AddComponent<GameConfig>();
    // The starting balance behind the totals below: a reward of 20 gives 120, and a paid x4 offer
    // on top gives 200.
    SaveController::SetCoin(100);
    engine::GameObject* root = Make("Win");
    // The root stays inactive while the references below are filled in, so the popup does not go
    // live with half of them unset.
    root->SetActive(false);
    win = root->AddComponent<PopupWin>();
    auto object = [&](const char* name) { return Make(name, root->transform()); };
    auto text = [&](const char* name) { return object(name)->AddComponent<engine::Text>(); };
    win->winPanel = object("WinPanel");
    win->harderPanel = object("HarderPanel");
    win->rvMultiPanel = object("RvMulti");
    win->oldMultiButton = object("OldMulti");
    win->rouletteMultiButton = object("RouletteMulti");
    engine::GameObject* multi = object("MultiButton");
    multiBtn = multi->AddComponent<engine::Button>();
    win->multiButton = multi;
    win->multiText = text("MultiText");
    engine::GameObject* noThanks = object("NoThanks");
    noThanksBtn = noThanks->AddComponent<engine::Button>();
    win->noThankButton = noThanks;
    win->rewardCoinText = text("Reward");
    win->coinText = text("Coins");
    win->blockImg = object("Block");
    win->coinHolder = object("CoinHolder");
    win->coinPosition = object("CoinStart");
    engine::GameObject* target = object("CoinTarget");
    // The target is placed apart from the start object, which keeps its default position, so the
    // coins have a distance to fly.
    target->transform()->SetPosition({3, 4, 0});
    win->coinTarget = target;
    engine::GameObject* prefab = object("CoinPrefab");
    prefab->SetActive(false);
    win->coinPrefab = prefab;
    win->successTitleTexts = {text("Title")};
  }
  // Shows the screen; `closed` records each continuation call.
  void ShowWin() {
    // The flag is true after a paid video and false after no thanks. Keeping a list instead of a
    // single value lets a test see a second call.
    win->Show([this](bool watched) { closed.push_back(watched); });
  }
  // The upper bound is exclusive: UseRange(20, 21) leaves 20 as the single possible draw, which
  // makes the expected totals exact.
  void UseRange(int lo, int hiExclusive) { config->levelRewardRange = {lo, hiExclusive}; }
  std::string TextOf(const engine::Ref<engine::Text>& t) const { return t.Get()->GetText(); }

  PopupWin* win = nullptr;
  engine::Button* multiBtn = nullptr;
  engine::Button* noThanksBtn = nullptr;
  std::vector<bool> closed;
};

TEST_F(WinTest, RewardComesFromTheSeededRangeWithFallback) {
  struct Case {
    std::vector<int> range;
    int lo, hiExclusive;
  };
  // An empty list, a single entry and {-5, 0} all fall back to 16 up to but not including 25. {7,
  // 8} is a valid range that can give nothing but 7.
  for (const Case& c : {Case{{16, 24}, 16, 24}, Case{{}, 16, 25}, Case{{30}, 16, 25}, Case{{-5, 0}, 16, 25},
                        Case{{7, 8}, 7, 8}}) {
    config->levelRewardRange = c.range;
    engine::Random::Seed(3);
    const int first = win->GetReward();
    // The same seed must give the same reward again, so the draw has to come from the engine's
    // shared generator.
    engine::Random::Seed(3);
    EXPECT_EQ(win->GetReward(), first);
    EXPECT_GE(first, c.lo);
    EXPECT_LT(first, c.hiExclusive);
  }
}

TEST_F(WinTest, RewardIsPaidOnceAtShowAndNoThanksOnlyAnimates) {
  UseRange(20, 21);
  ShowWin();
  EXPECT_EQ(SaveController::coin, 120);
  EXPECT_EQ(TextOf(win->rewardCoinText), "+20");
  // The label still shows the balance from before the win although 120 is already saved; it
  // catches up during the coin flight.
  EXPECT_EQ(TextOf(win->coinText), "100");
  EXPECT_EQ(TextOf(win->multiText), "x5");
  StepSeconds(1.0f + 2.1f);  // opening delay, then the no-thanks delay
  ASSERT_TRUE(win->noThankButton.Get()->ActiveSelf());
  noThanksBtn->Press();
  // The second press must change nothing: one continuation call is expected below and the balance
  // stays at 120.
  noThanksBtn->Press();
  StepSeconds(3.f);
  EXPECT_EQ(SaveController::coin, 120);
  EXPECT_EQ(TextOf(win->coinText), "120");
  EXPECT_EQ(win->CoinsFlown(), 20);
  EXPECT_EQ(closed, std::vector<bool>{false});
  EXPECT_FALSE(win->IsShowing());
}

TEST_F(WinTest, CoinsFlownAreClampedBetweenTenAndTwenty) {
  // The number of coins in the air is not the payout: a reward of 7 still flies 10 coins, 15 flies
  // 15, and 35 is cut to 20. The label must end on the saved balance in all three cases.
  for (auto [reward, flown] : {std::pair{7, 10}, std::pair{15, 15}, std::pair{35, 20}}) {
    UseRange(reward, reward + 1);
    // The same screen is shown three times, so the list is emptied to count the calls of this
    // round alone.
    closed.clear();
    ShowWin();
    StepSeconds(1.1f);
    win->OnNextLevelBtnClick();
    StepSeconds(3.5f);
    EXPECT_EQ(win->CoinsFlown(), flown) << "reward " << reward;
    EXPECT_EQ(TextOf(win->coinText), std::to_string(SaveController::coin));
    EXPECT_EQ(closed.size(), 1u);
  }
}

TEST_F(WinTest, DoubleCoinsDoubleTheRewardAndSayIt) {
  // This flag is static and would outlive the test; the base fixture sets it back to false on both
  // set-up and tear-down.
  SaveController::isX2Coin = true;
  UseRange(20, 21);
  ShowWin();
  // The label shows the doubled amount, 2 * 20 = 40, and the same 40 is added to the balance of
  // 100.
  EXPECT_EQ(TextOf(win->rewardCoinText), "+40 (x2)");
  EXPECT_EQ(SaveController::coin, 140);
}

TEST_F(WinTest, PaidCoinsAreResourceFlowsAndTheMultiplierIsAttributed) {
  // A token is given for the multiplier's event alone, so the token list checked at the end can
  // hold one entry.
  sdk::SdkConfig::Instance().Set({{"token_attribution", {{"event_tokens", {{"Desc_RV", "dsc004"}}}}}});
  RewardAds* ads = AddRewardAds();
  UseRange(20, 21);
  ShowWin();
  StepSeconds(1.0f + 3.5f);  // the count-down stands at x4
  multiBtn->Press();
  ads->Finish(true);
  nlohmann::json flows = nlohmann::json::array();
  // The log also takes calls that are not resource flows, so those are filtered out before
  // comparing.
  for (const auto& line : sdk::CallLog::Read("design_events"))
    if (line["call"] == "Resource") flows.push_back({line["name"], line["parameters"]});
  auto reward = [](double amount) {
    return nlohmann::json{
        {"flow", "Source"}, {"currency", "Coin"}, {"amount", amount}, {"item_type", "Reward"}};
  };
  // The two payments are reported separately and in order: 20 when the screen opens, then 4 * 20 =
  // 80 for the video.
  EXPECT_EQ(flows, nlohmann::json::array({{"WinLevel", reward(20)}, {"RV", reward(80)}}));
  std::vector<std::string> tokens;
  for (const auto& line : sdk::CallLog::Read("token_attribution")) tokens.push_back(line["name"]);
  EXPECT_EQ(tokens, std::vector<std::string>{"dsc004"});
  // The configuration is a single shared instance, so the token table is emptied for the tests
  // that follow.
  sdk::SdkConfig::Instance().Set(nlohmann::json::object());
}

// Remote values the test sets, over the in-app defaults.
class SetRemoteConfig : public Tessel::BaseRemoteConfigProvider {
 public:
  std::map<std::string, std::string> values;
  std::optional<std::string> GetParameter(const std::string& key) override {
    auto it = values.find(key);
    return it != values.end() ? std::optional(it->second) : BaseRemoteConfigProvider::GetParameter(key);
  }
};

TEST_F(WinTest, TreeBarDelayFollowsTheTreeFeatureRemoteKeys) {
  engine::GameObject* services = Make("Services");
  auto* remote = Make("Remote", services->transform())->AddComponent<SetRemoteConfig>();
  services->AddComponent<Tessel::ServiceProvider>()->_remoteConfig = remote;
  remote->Init();
  // All conditions for the delay are met here: the feature is on, level 6 lies above the unlock
  // level 5, and the bar has been introduced. Switching the feature off is then enough to lose the
  // delay.
  remote->values = {{"de_feature_activated_ab_test", "1"}, {"de_feature_level_unlock", "5"}};
  engine::Prefs::SetInt("dots_progressBar_intro", 1);
  SaveController::SetHighestLevel(6);
  EXPECT_TRUE(win->SetDelayForDotsTreeBar());
  remote->values["de_feature_activated_ab_test"] = "0";
  // The feature's settings are read once per process.
  ZudeDoz::Scripts::DotsConstants::Remote::Reload();
  EXPECT_FALSE(win->SetDelayForDotsTreeBar());
  EXPECT_FALSE(Logged("not assigned parameter"));
}

TEST_F(WinTest, CountDownOfferPaysItsMultiplierOnceAfterTheVideo) {
  RewardAds* ads = AddRewardAds();
  UseRange(20, 21);
  ShowWin();
  StepSeconds(1.0f + 3.5f);
  EXPECT_EQ(TextOf(win->multiText), "x4");
  multiBtn->Press();
  EXPECT_EQ(SaveController::coin, 120);  // nothing before the video pays
  ads->Finish(true);
  // The multiplied amount comes on top of the base reward paid at show: 100 + 20 + 80 = 200.
  EXPECT_EQ(SaveController::coin, 120 + 4 * 20);
  EXPECT_EQ(TextOf(win->rewardCoinText), "+80");
  EXPECT_FALSE(win->multiButton.Get()->ActiveSelf());
  EXPECT_TRUE(Logged("LogEvent Desc_RV {\"game_mode\":\"Normal\"}"));
  // After the paid video the offer and the next-level button are spent: neither call may start
  // another video, pay again or close the screen a second time.
  win->GainBonus();
  win->OnNextLevelBtnClick();
  EXPECT_EQ(ads->shows, 1);
  StepSeconds(3.f);
  EXPECT_EQ(SaveController::coin, 200);
  EXPECT_EQ(TextOf(win->coinText), "200");
  EXPECT_EQ(closed, std::vector<bool>{true});
}

TEST_F(WinTest, CountDownStopsAtTwo) {
  // No range is set, because this test looks at the multiplier and not at the amount.
  ShowWin();
  StepSeconds(1.0f + 3.1f);
  EXPECT_EQ(TextOf(win->multiText), "x4");
  StepSeconds(1.f);
  EXPECT_EQ(TextOf(win->multiText), "x3");
  // The offer drops by one a second, x4 at 4.1 s and x3 at 5.1 s. Five more seconds would take it
  // below two if it did not stop there.
  StepSeconds(5.f);
  EXPECT_EQ(TextOf(win->multiText), "x2");
  EXPECT_EQ(win->currentBonusMulti, 2);
}

TEST_F(WinTest, NoProviderLeavesTheOfferOpenAndPaysNothing) {
  UseRange(20, 21);
  ShowWin();
  StepSeconds(1.5f);
  // No ad provider exists in this test, so the press ends in the notice. The balance keeps the
  // base reward, and the offer stays open for another try.
  multiBtn->Press();
  EXPECT_EQ(notify->Text(), "Check your internet connection or try again.");
  EXPECT_EQ(SaveController::coin, 120);
  EXPECT_TRUE(win->multiButton.Get()->ActiveSelf());
  EXPECT_TRUE(closed.empty());
  StepSeconds(3.6f);                        // 5.1 s after showing
  EXPECT_EQ(TextOf(win->multiText), "x3");  // the count-down goes on
}

TEST_F(WinTest, DifficultyQuestionShowsTheCharacterInTheWornSkin) {
  // The view below loads the "Character" rig by name, so the rigs must be linked into the test's
  // content folder first.
  LinkShippedRigs();
  engine::GameObject* spine = Make("HarderSpine", win->harderPanel.Get()->transform());
  auto* view = spine->AddComponent<engine::SkeletonAnimation>();
  view->skeletonDataName = "Character";
  spine->AddComponent<engine::SkeletonGraphic>();
  spine->AddComponent<SkinLoader>();
  spine->SetActive(false);
  win->harderSpine = spine;
  config->Show_difficulty_pop_up = true;
  // Taken from the current highest level instead of a fixed number, so the question is due
  // whatever level the fixture starts with.
  config->Show_difficulty_pop_up_level = SaveController::highestLevel - 1;
  SkinHelper::SetLastSkin("Knight");
  ShowWin();
  StepSeconds(1.0f + 2.1f);
  noThanksBtn->Press();
  StepSeconds(3.f);
  // Refusing the offer leads to the question here: the harder panel takes the place of the win
  // panel.
  ASSERT_TRUE(win->harderPanel.Get()->ActiveSelf());
  EXPECT_FALSE(win->winPanel.Get()->ActiveSelf());
  ASSERT_NE(view->Skeleton(), nullptr);
  EXPECT_EQ(view->Skeleton()->SkinName(), "Knight");
}

TEST_F(WinTest, SpecialModeWithoutOfferMovesOnByItself) {
  LevelController::gameMode = GameMode::TimeChase;
  config->timeChaseConfig.enableRV_Multi = false;
  ShowWin();
  EXPECT_FALSE(win->rvMultiPanel.Get()->ActiveSelf());
  // No button is pressed: with the offer switched off for this mode, the screen must take the
  // no-thanks path by itself within 0.6 s.
  StepSeconds(0.6f);
  EXPECT_TRUE(win->noThanksPressed);
}

TEST_F(WinTest, TitleRarelyRepeats) {
  engine::Random::Seed(1);
  int repeats = 0;
  for (int i = 0; i < 200; ++i) {
    const int before = win->lastSuccessTitleIndex;
    win->UpdateTitleText();
    // The comparison adds 1 for a repeated title and 0 otherwise.
    repeats += win->lastSuccessTitleIndex == before;
    EXPECT_EQ(win->successTitleTexts[0].Get()->GetText(),
              win->successTitle[static_cast<size_t>(win->lastSuccessTitleIndex)]);
  }
  // Six draws in a row on the previous title: (1/4)^6 per call.
  EXPECT_LE(repeats, 2);
}

// The win screen waits longer for the tree bar only with the feature's remote keys set as such.
TEST_F(WinTest, TreeBarDelayReadsTheFeaturesRemoteKeys) {
  engine::GameObject* services = Make("Services");
  auto* remote = services->AddComponent<level_test::FakeRemoteConfig>();
  services->AddComponent<Tessel::ServiceProvider>()->_remoteConfig = remote;
  struct Case {
    const char* name;
    const char* activated;
    const char* unlock;
    int h, completed, barIntro;
    bool delayed;
  };
  // The first row meets all conditions and the next four break one each. The level must be above
  // the unlock level, not equal to it: 5 with unlock 5 fails, 6 passes, and with unlock 2 level 3
  // is enough.
  for (const Case& c :
       {Case{"all met", "1", "5", 6, 0, 1, true}, Case{"switched off", "0", "5", 6, 0, 1, false},
        Case{"at the unlock level", "1", "5", 5, 0, 1, false}, Case{"tree planted", "1", "5", 6, 1, 1, false},
        Case{"bar not introduced", "1", "5", 6, 0, 0, false},
        Case{"lower unlock level", "1", "2", 3, 0, 1, true}}) {
    remote->values = {{"de_feature_activated_ab_test", c.activated}, {"de_feature_level_unlock", c.unlock}};
    ZudeDoz::Scripts::DotsConstants::Remote::Reload();
    SaveController::highestLevel = c.h;
    engine::Prefs::SetInt("dots_feature_completed", c.completed);
    engine::Prefs::SetInt("dots_progressBar_intro", c.barIntro);
    EXPECT_EQ(win->SetDelayForDotsTreeBar(), c.delayed) << c.name;
  }
  ZudeDoz::Scripts::DotsConstants::Remote::Reload();
}

}  // namespace screens_test
