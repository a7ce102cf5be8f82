/*
 * Exercises GameConfig from start to finish: filling its fields from remote key and text pairs,
 * reordering the levels of each mode, answering challenge price, reward and unlock lookups, and
 * living as a single persistent component. Most tests put a FakeRemoteConfig behind a
 * ServiceProvider, edit its values map, add a GameConfig and then either call InitFromRemoteConfig
 * or step frames until the config reads by itself. The fixture writes a build list with known
 * scene counts, which gives the natural level order, and counts completion events through the
 * event bus. The bus and the SaveController fields are static, so what a test leaves in them
 * reaches the next one.
 */
#include "config/GameConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "FakeRemoteConfig.h"
#include "LevelTestContent.h"
#include "framework/EventSystemServiceStatic.h"
#include "framework/ServiceProvider.h"
#include "persistence/SaveController.h"
#include "platform/engine/ContentLoader.h"
#include "session/LevelController.h"
#include "skins/ResourceController.h"

namespace {

using level_test::FakeRemoteConfig;
using level_test::LevelTestContent;

class GameConfigTest : public testing_support::EngineTest {
 protected:
  // The list is written in the constructor, so it is on disk before SetUp starts the engine.
  // Build(6, 3, 2) gives six normal, three time chase and two turn base levels, and the order
  // expectations below depend on these counts.
  GameConfigTest() { content_.WriteBuildList(LevelTestContent::Build(6, 3, 2)); }
  std::string ContentRoot() const override { return content_.Root(); }

  void SetUp() override {
    // The bus is static: listeners left by an earlier test would still be called, so it is emptied
    // before anything new registers.
    EventSystemServiceStatic::Clear();
    EngineTest::SetUp();
    // The fixture is the listener object and "count" the key that identifies this callable. The
    // arguments are ignored, so the event counts whatever is sent with it.
    EventSystemServiceStatic::AddListener(this, "ON_FETCH_REMOTE_CONFIG_COMPLETE", "count",
                                          [this](const EventArgs&) { ++completions_; });
  }
  void TearDown() override {
    // The bus is cleared last, which also drops whatever is still registered once the engine is
    // down. The counting lambda captures this fixture and must not outlive it.
    EngineTest::TearDown();
    EventSystemServiceStatic::Clear();
  }

  // The start-up object with a provider answering the shipped defaults.
  FakeRemoteConfig* AddProvider() {
    engine::GameObject* services = Make("Services");
    auto* remote = services->AddComponent<FakeRemoteConfig>();
    remote->values = FakeRemoteConfig::Defaults();
    // GameConfig reaches the fake through this field. The component belongs to its game object, so
    // tests may edit the returned pointer's values but must not delete it.
    services->AddComponent<Tessel::ServiceProvider>()->_remoteConfig = remote;
    return remote;
  }
  // Each call makes a new object, so two calls give two competing configs.
  GameConfig* AddConfig() { return Make("Config")->AddComponent<GameConfig>(); }

  // Collects the content index behind each position of a mode. Positions and indices both count
  // from 1, so three levels with the ends swapped give {3, 2, 1}. A mode with no levels gives an
  // empty vector.
  std::vector<int> Order(const GameConfig& config, GameMode mode) {
    std::vector<int> out;
    for (int k = 1; k <= config.TotalLevel(mode); ++k) out.push_back(config.GetLevelIndexAfterSwap(mode, k));
    return out;
  }

  LevelTestContent content_;
  // A read announces once for itself, and once more for each adjustment text that is not blank.
  int completions_ = 0;
};

// Three overridden values sit among the defaults, so the test covers each text form: plain
// numbers, bracketed lists, the semicolon list, flags and raw strings. ServerBuildingModuleEnabled
// stays text, hence "0" and not false.
TEST_F(GameConfigTest, ReadsEveryKeyAndAnnouncesCompletion) {
  FakeRemoteConfig* remote = AddProvider();
  remote->values["XmasEnable"] = "1";
  remote->values["free_hint_rv"] = "1";
  remote->values["InterstitialPattern"] = "1;0;2";
  GameConfig* config = AddConfig();

  config->InitFromRemoteConfig();

  EXPECT_EQ(config->rate_us_first_show, 3);
  EXPECT_EQ(config->levelRewardRange, (std::vector<int>{16, 24}));
  EXPECT_EQ(config->skin_filling_bar, (std::vector<int>{15, 23}));
  EXPECT_EQ(config->allow_bannerinter, 1);
  EXPECT_EQ(config->unlock_start_price, 200);
  EXPECT_EQ(config->sendNotificationAt, 17);
  EXPECT_EQ(config->BuildingModuleUnlockLevel, 4);
  EXPECT_EQ(config->level_show_special_offer, 5);
  EXPECT_TRUE(config->XmasEnable);
  EXPECT_TRUE(config->free_hint_rv);
  EXPECT_FALSE(config->roulette_rv_placement);
  EXPECT_EQ(config->InterstitialPattern, (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(config->turnBaseModeName, "Challenges");
  EXPECT_EQ(config->ServerBuildingModuleEnabled, "0");
  EXPECT_TRUE(config->IsFetchComplete());
  // Blank adjustments announce nothing themselves: one announcement for the read.
  EXPECT_EQ(completions_, 1);
}

TEST_F(GameConfigTest, OnlyExactlyOneTurnsAFlagOn) {
  FakeRemoteConfig* remote = AddProvider();
  GameConfig* config = AddConfig();
  // The text is read as an integer and compared with 1, which is why blanks, a plus sign and a
  // leading zero still count as on. All cases reuse one config, so "2" coming after "+1" also
  // proves that a read switches a flag off again.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"1", true}, {" 1 ", true}, {"+1", true}, {"2", false}, {"0", false}, {"-1", false}, {"01", true}};
  for (const auto& [text, on] : cases) {
    remote->values["XmasEnable"] = text;
    config->InitFromRemoteConfig();
    EXPECT_EQ(config->XmasEnable, on) << "XmasEnable = '" << text << "'";
  }
}

// Spoils a single key per case; the other keys keep values that can be read.
struct MalformedCase {
  std::string key;
  std::string text;  // "<none>": the provider has no value
};

class GameConfigMalformedTest : public GameConfigTest, public ::testing::WithParamInterface<MalformedCase> {};

// The read goes key by key and lets the conversion error escape. Fields before the bad key
// therefore have their new values, while later ones keep the old. test_level_option starts at 1,
// so a 0 proves the first key was applied; the 1 remains only when that key is itself the bad one.
TEST_P(GameConfigMalformedTest, StopsTheReadAtTheKey) {
  const MalformedCase& c = GetParam();
  FakeRemoteConfig* remote = AddProvider();
  remote->values["test_level_option"] = "0";  // read first: shows whether earlier keys applied
  // This must come after the line above: for the test_level_option case the bad text has to
  // replace the "0".
  if (c.text == "<none>")
    remote->values.erase(c.key);
  else
    remote->values[c.key] = c.text;
  GameConfig* config = AddConfig();

  // The cases fail in different ways (no value, bad number, broken JSON), so only the common base
  // type is expected.
  EXPECT_THROW(config->InitFromRemoteConfig(), std::exception);

  EXPECT_EQ(config->test_level_option, c.key == "test_level_option" ? 1 : 0);
  EXPECT_EQ(config->turnBaseModeName, "");  // a later key keeps its value
  // A full read would give 4 here and "Challenges" above. Both keys are read after every key in
  // the case list, so moving either of them forward in the read order would break some cases.
  EXPECT_EQ(config->BuildingModuleUnlockLevel, 5);
  // The flag and the event belong to the end of a read, so an interrupted one shows neither.
  EXPECT_FALSE(config->IsFetchComplete());
  EXPECT_EQ(completions_, 0);
}

// A fraction is not accepted as an integer, and 99999999999 does not fit a 32-bit int. Empty text
// is an error for a flag such as XmasEnable, although it is allowed for the challenge records and
// the level adjustments.
INSTANTIATE_TEST_SUITE_P(Keys, GameConfigMalformedTest,
                         ::testing::Values(MalformedCase{"test_level_option", "one"},
                                           MalformedCase{"rate_us_first_show", "3.5"},
                                           MalformedCase{"Level_reward_range", "[16,"},
                                           MalformedCase{"skin_filling_bar", "[15,\"a\"]"},
                                           MalformedCase{"XmasEnable", ""},
                                           MalformedCase{"Show_difficulty_pop_up_level", "99999999999"},
                                           MalformedCase{"level_show_special_offer", "<none>"},
                                           MalformedCase{"turnBaseConfig", "{not json"},
                                           MalformedCase{"timeChaseConfig", "{\"reward\": \"many\"}"},
                                           MalformedCase{"InterstitialPattern", "1;x"}));

TEST_F(GameConfigTest, RemoteRecordReplacesTheWholeRecordAndEmptyTextKeepsContent) {
  FakeRemoteConfig* remote = AddProvider();
  GameConfig* config = AddConfig();
  // Set by hand before the first read, standing for a value that came with the scene content.
  config->turnBaseConfig.orderUnlock = {4, 6};

  config->InitFromRemoteConfig();  // empty "turnBaseConfig": the content record stays
  EXPECT_EQ(config->turnBaseConfig.orderUnlock, (std::vector<int>{4, 6}));

  remote->values["turnBaseConfig"] =
      R"({"enableRV_Multi": true, "priceUnlock": [100, 200, 300], "repeatPrice": 50})";
  remote->values["timeChaseConfig"] =
      R"({"levelUnlockTimeChaseMode": 12, "reward": [30], "repeatReward": 5})";
  // The same config reads again, so the new record has the old {4, 6} to replace. A merge of the
  // two would leave that list in place.
  config->InitFromRemoteConfig();
  EXPECT_TRUE(config->turnBaseConfig.enableRV_Multi);
  EXPECT_TRUE(config->turnBaseConfig.orderUnlock.empty());  // left out of the text: unset
  // Level 5 is two past the three listed prices: 300 + 2 * 50 = 400.
  EXPECT_EQ(config->GetCostUnlockTurnBaseLevel(5), 400);
  EXPECT_EQ(config->timeChaseConfig.levelUnlockTimeChaseMode, 12);
  // One reward is listed, so level 3 adds two steps: 30 + 2 * 5 = 40.
  EXPECT_EQ(config->GetRewardTimeChaseLevel(3), 40);
}

// One row for three lookups: the same list and step go into the price and both reward settings, so
// a single expected value serves them all.
struct LookupCase {
  const char* name;
  std::vector<int> list;
  int step;
  int level;
  int expected;
};

// Level n takes entry n - 1 of the list. Past the end, the last entry grows by the step for each
// extra level: with three entries, level 5 gives 300 + 2 * 50 = 400. An empty list starts from 0,
// so level 3 gives 3 * 50 = 150. Level 0 gives 0.
TEST_F(GameConfigTest, LookupsUseTheListThenContinueByTheStep) {
  GameConfig* config = AddConfig();
  const std::vector<LookupCase> cases = {
      {"within the list", {100, 200, 300}, 50, 2, 200},
      {"last entry", {100, 200, 300}, 50, 3, 300},
      {"beyond the list", {100, 200, 300}, 50, 5, 400},
      {"empty list continues from 0", {}, 50, 3, 150},
      {"no such level", {100}, 50, 0, 0},
  };
  for (const LookupCase& c : cases) {
    config->turnBaseConfig.priceUnlock = c.list;
    config->turnBaseConfig.repeatPrice = c.step;
    config->turnBaseConfig.reward = c.list;
    config->turnBaseConfig.repeatReward = c.step;
    config->timeChaseConfig.reward = c.list;
    config->timeChaseConfig.repeatReward = c.step;
    EXPECT_EQ(config->GetCostUnlockTurnBaseLevel(c.level), c.expected) << c.name;
    EXPECT_EQ(config->GetRewardTurnBaseLevel(c.level), c.expected) << c.name;
    EXPECT_EQ(config->GetRewardTimeChaseLevel(c.level), c.expected) << c.name;
  }
  config->turnBaseConfig.orderUnlock = {5, 10};
  config->turnBaseConfig.repeatLevel = 3;
  // Unlock levels follow the same arithmetic: level 4 is two past the list, so 10 + 2 * 3 = 16.
  // They differ for a level below 1, where the answer is -1 instead of 0.
  EXPECT_EQ(config->GetLevelUnlockTurnBaseAtLevel(2), 10);
  EXPECT_EQ(config->GetLevelUnlockTurnBaseAtLevel(4), 16);
  EXPECT_EQ(config->GetLevelUnlockTurnBaseAtLevel(0), -1);
  EXPECT_EQ(config->GetLevelUnlockTurnBaseAtLevel(-3), -1);
}

// The second argument is the challenge level. While it lies within the list, the first argument
// may match any entry, so 10 counts for challenge 1 although that challenge's own entry is 5.
// Beyond the list only the computed value counts: challenge 3 needs 13, and 10 no longer matches.
TEST_F(GameConfigTest, UnlockingChecksTheWholeListWithinItAndTheContinuationBeyond) {
  GameConfig* config = AddConfig();
  config->turnBaseConfig.orderUnlock = {5, 10};
  config->turnBaseConfig.repeatLevel = 3;
  EXPECT_TRUE(config->IsTurnBaseLevelUnlocking(10, 1));  // 10 is in the list
  EXPECT_FALSE(config->IsTurnBaseLevelUnlocking(7, 2));
  EXPECT_TRUE(config->IsTurnBaseLevelUnlocking(13, 3));  // 10 + 3
  EXPECT_FALSE(config->IsTurnBaseLevelUnlocking(10, 3));
}

TEST_F(GameConfigTest, ChallengeAvailabilityFollowsCampaignProgress) {
  GameConfig* config = AddConfig();
  // The last two entries are out of order, which makes the rule visible: a listed challenge opens
  // when its own entry or a later one is reached. Challenge 2 has entry 10 but opens at 8.
  config->turnBaseConfig.orderUnlock = {5, 10, 8};
  config->turnBaseConfig.repeatLevel = 4;
  struct Case {
    int level;
    int highestLevel;
    bool available;
  };
  // Challenge 4 is one past the list and needs 8 + 4 = 12, so 11 is one short. Challenge 0 does
  // not exist, and no amount of progress opens it.
  const std::vector<Case> cases = {
      {1, 5, true},  {1, 4, false}, {2, 8, true},  // a later entry (8) is reached
      {3, 7, false}, {4, 12, true}, {4, 11, false}, {0, 100, false}};
  for (const Case& c : cases) {
    SaveController::highestLevel = c.highestLevel;
    EXPECT_EQ(config->IsTurnBaseLevelAvailable(c.level), c.available)
        << "level " << c.level << " at highest " << c.highestLevel;
  }
  // With no progress, none of the entries is reached, so the true below can only come from
  // unlockAllLevel. Both fields are static and are left at 0 and false for the tests that follow.
  SaveController::highestLevel = 0;
  SaveController::turnBaseSaveData.unlockAllLevel = true;
  EXPECT_TRUE(config->IsTurnBaseLevelAvailable(3));
  SaveController::turnBaseSaveData.unlockAllLevel = false;
}

// The order is what six normal levels become after the text is applied. The name turns into the
// suffix of the test name, so it must be unique and hold only letters, digits or underscores.
struct AdjustmentCase {
  const char* name;
  std::string text;
  std::vector<int> order;
  bool logsError;
  int completions;  // announcements of the read
};

class GameConfigAdjustmentTest : public GameConfigTest,
                                 public ::testing::WithParamInterface<AdjustmentCase> {};

// A bad adjustment does not fail the read: the error is logged, the steps applied before it stay,
// later entries are skipped and the config still completes.
TEST_P(GameConfigAdjustmentTest, AppliesTheNormalModeAdjustment) {
  const AdjustmentCase& c = GetParam();
  FakeRemoteConfig* remote = AddProvider();
  remote->values["level_adjustment"] = c.text;
  GameConfig* config = AddConfig();

  config->InitFromRemoteConfig();

  EXPECT_EQ(Order(*config, GameMode::Normal), c.order);
  EXPECT_EQ(config->TotalLevel(GameMode::Normal), static_cast<int>(c.order.size()));
  EXPECT_EQ(engine::Log::Contains("Parse level swap data failed", engine::LogLevel::Error), c.logsError);
  // The text belongs to normal mode alone, so the time chase list must keep its natural order.
  EXPECT_EQ(Order(*config, GameMode::TimeChase), (std::vector<int>{1, 2, 3}));
  // The extra announcement comes even when the text could not be parsed; only a blank text leaves
  // it out.
  EXPECT_EQ(completions_, c.completions);
  EXPECT_TRUE(config->IsFetchComplete());
}

// Within an entry the swap runs first, and the removals then use positions in the swapped list,
// counted before anything is taken out. For SwapThenRemove, 2-5 gives 1,5,3,4,2,6, and dropping
// positions 1 and 3 leaves 5,4,2,6. EntriesInOrder goes 6,2,3,4,5,1, then 2,6,3,4,5,1, then loses
// its sixth position. In RemovePositionZeroStops the first swap stays and the third entry is never
// reached. A swap piece that is not exactly a pair, such as "3" or "3-4-5", is passed over without
// an error.
INSTANTIATE_TEST_SUITE_P(
    Texts, GameConfigAdjustmentTest,
    ::testing::Values(
        AdjustmentCase{"SwapThenRemove", R"([{"swap": "2-5", "remove": "1,3"}])", {5, 4, 2, 6}, false, 2},
        AdjustmentCase{"EntriesInOrder",
                       R"([{"swap": "1-6"}, {"swap": "1-2", "remove": "6"}])",
                       {2, 6, 3, 4, 5},
                       false,
                       2},
        AdjustmentCase{"OddSwapPiecesIgnored", R"([{"swap": "3,3-4-5,"}])", {1, 2, 3, 4, 5, 6}, false, 2},
        AdjustmentCase{"RemovePositionZeroStops",
                       R"([{"swap": "1-2"}, {"remove": "0"}, {"swap": "3-4"}])",
                       {2, 1, 3, 4, 5, 6},
                       true,
                       2},
        AdjustmentCase{"RemovePastTheEndStops", R"([{"remove": "7"}])", {1, 2, 3, 4, 5, 6}, true, 2},
        AdjustmentCase{"NonNumericSwapStops", R"([{"swap": "1-x"}])", {1, 2, 3, 4, 5, 6}, true, 2},
        AdjustmentCase{"SwapOutsideTheListStops", R"([{"swap": "2-9"}])", {1, 2, 3, 4, 5, 6}, true, 2},
        AdjustmentCase{"BadJson", "swap 2-5", {1, 2, 3, 4, 5, 6}, true, 2},
        AdjustmentCase{"NoEntries", "[]", {1, 2, 3, 4, 5, 6}, false, 2},
        AdjustmentCase{"BlankValueAnnouncesNothing", "  ", {1, 2, 3, 4, 5, 6}, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Each mode has its own key and its own list. Turn base has two levels, so removing position 1
// leaves content index 2 as the only one.
TEST_F(GameConfigTest, EachModeHasItsOwnAdjustment) {
  FakeRemoteConfig* remote = AddProvider();
  remote->values["level_time_chase_adjustment"] = R"([{"swap": "1-3"}])";
  remote->values["level_turn_base_adjustment"] = R"([{"remove": "1"}])";
  GameConfig* config = AddConfig();

  config->InitFromRemoteConfig();

  EXPECT_EQ(Order(*config, GameMode::Normal), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Order(*config, GameMode::TimeChase), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(Order(*config, GameMode::TurnBase), (std::vector<int>{2}));
  // Two adjustments that are not blank, plus the read itself.
  EXPECT_EQ(completions_, 3);
}

TEST_F(GameConfigTest, SecondReadStartsFromTheNaturalOrder) {
  FakeRemoteConfig* remote = AddProvider();
  remote->values["level_adjustment"] = R"([{"swap": "2-5", "remove": "1"}])";
  GameConfig* config = AddConfig();

  config->InitFromRemoteConfig();
  // Each read rebuilds the list before adjusting it. Applied to the result of the first read,
  // 5,3,4,2,6, the same text would give 6,4,2,3 instead.
  config->InitFromRemoteConfig();
  EXPECT_EQ(Order(*config, GameMode::Normal), (std::vector<int>{5, 3, 4, 2, 6}));

  remote->values["level_adjustment"] = "";  // the adjustment was withdrawn
  config->InitFromRemoteConfig();
  EXPECT_EQ(Order(*config, GameMode::Normal), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// A position outside the list goes to the nearest end. No read takes place here, so the lists are
// already there once the component has been added.
TEST_F(GameConfigTest, ContentIndexIsClampedToTheList) {
  GameConfig* config = AddConfig();
  EXPECT_EQ(config->GetLevelIndexAfterSwap(GameMode::Normal, 0), 1);
  EXPECT_EQ(config->GetLevelIndexAfterSwap(GameMode::Normal, -4), 1);
  EXPECT_EQ(config->GetLevelIndexAfterSwap(GameMode::Normal, 99), 6);
  EXPECT_EQ(config->GetLevelIndexAfterSwap(GameMode::TimeBase, 7), 7);  // no list: the index itself
  EXPECT_EQ(config->TotalLevel(GameMode::TimeBase), 0);
  EXPECT_EQ(config->TotalLevel(GameMode::None), 0);
}

TEST_F(GameConfigTest, RemoteSkinCatalogueReplacesTheCatalogue) {
  FakeRemoteConfig* remote = AddProvider();
  auto* catalogue = Make("Resources")->AddComponent<ResourceController>();
  catalogue->skinDatas = {SkinData{"Basic", UnlockType::NONE, 0}};
  GameConfig* config = AddConfig();

  config->InitFromRemoteConfig();  // empty "skinShopData": the built-in catalogue stays
  ASSERT_EQ(catalogue->skinDatas.size(), 1u);

  remote->values["skinShopData"] = R"([{"skinName": "Ninja", "unlockType": 2, "num": 300}])";
  config->InitFromRemoteConfig();  // handed on only after an adjustment that is not blank
  ASSERT_EQ(catalogue->skinDatas[0].skinName, "Basic");
  // An empty array changes no level order, yet the text is not blank, and that is enough for the
  // catalogue to be handed on.
  remote->values["level_adjustment"] = "[]";
  config->InitFromRemoteConfig();
  ASSERT_EQ(catalogue->skinDatas.size(), 1u);
  EXPECT_EQ(catalogue->skinDatas[0].skinName, "Ninja");
  // The unlock type arrives as a number, and 2 stands for COIN.
  EXPECT_EQ(catalogue->skinDatas[0].unlockType, UnlockType::COIN);
  EXPECT_EQ(catalogue->skinDatas[0].num, 300);
}

TEST_F(GameConfigTest, ReadsAfterOneAndAHalfSecondsAndAgainWhenTheFetchCompletes) {
  FakeRemoteConfig* remote = AddProvider();
  GameConfig* config = AddConfig();

  // 84 frames for 1.4 s means 60 frames a second. The 12 frames that follow bring the total to 1.6
  // s, just past the delay.
  Step(84);  // 1.4 s
  EXPECT_FALSE(config->IsFetchComplete());
  Step(12);
  EXPECT_TRUE(config->IsFetchComplete());
  EXPECT_EQ(config->rate_us_first_show, 3);
  EXPECT_EQ(completions_, 1);

  remote->values["rate_us_first_show"] = "9";
  // The timed read does not end the wait for the provider: when the fetch completes later, a
  // second full read follows with its own announcement.
  remote->InvokeFetchComplete();
  EXPECT_EQ(config->rate_us_first_show, 9);
  EXPECT_EQ(completions_, 2);
}

TEST_F(GameConfigTest, DoesNotWaitForAFetchThatHasAlreadyFinished) {
  FakeRemoteConfig* remote = AddProvider();
  // The fetch finishes before the config exists, so the timed read is the only one. The config
  // does not listen for a further completion, and the "9" set below is never picked up.
  remote->InvokeFetchComplete();
  GameConfig* config = AddConfig();
  Step(96);
  ASSERT_EQ(completions_, 1);
  remote->values["rate_us_first_show"] = "9";
  remote->InvokeFetchComplete();
  EXPECT_EQ(config->rate_us_first_show, 3);
  EXPECT_EQ(completions_, 1);
}

// The read fails at test_level_option, and the error ends up in the log instead of escaping from
// Step(). The 120 frames are two seconds, past the read delay, and rate_us_first_show keeps its
// initial 12.
TEST_F(GameConfigTest, WithoutAProviderTheReadEndsAtItsFirstKey) {
  GameConfig* config = AddConfig();
  Step(120);
  EXPECT_FALSE(config->IsFetchComplete());
  EXPECT_EQ(config->rate_us_first_show, 12);
  EXPECT_EQ(completions_, 0);
  EXPECT_TRUE(engine::Log::Contains("test_level_option", engine::LogLevel::Error));
}

TEST_F(GameConfigTest, FirstConfigurationStaysAndANewcomerRemovesItself) {
  GameConfig* first = AddConfig();
  first->rate_us_first_show = 40;
  // Held through a Ref because the newcomer is destroyed during the next step; a raw pointer could
  // not be tested afterwards.
  engine::Ref<GameConfig> second = AddConfig();
  Step();
  EXPECT_EQ(GameConfig::Instance(), first);
  EXPECT_FALSE(second.Get());
  EXPECT_EQ(GameConfig::Instance()->rate_us_first_show, 40);
}

// The swap is applied before the load, so the check shows that both the object and its adjusted
// order are kept, without another read.
TEST_F(GameConfigTest, SurvivesASceneLoad) {
  FakeRemoteConfig* remote = AddProvider();
  remote->values["level_adjustment"] = R"([{"swap": "1-2"}])";
  GameConfig* config = AddConfig();
  config->InitFromRemoteConfig();

  engine_->Scenes().LoadScene("Main Menu");
  scene_ = nullptr;  // the test scene is gone
  Step();

  ASSERT_EQ(GameConfig::Instance(), config);
  EXPECT_EQ(config->GetLevelIndexAfterSwap(GameMode::Normal, 1), 2);
  EXPECT_EQ(engine_->Scenes().ActiveScene()->Name(), "Main Menu");
}

// Here the fields come from scene content, with no provider and no read, and the challenge lookups
// work directly on the loaded record.
TEST_F(GameConfigTest, ContentSetsTheFieldsAndTheObjectBecomesPersistent) {
  const auto doc = nlohmann::json::parse(R"({"objects": [{"id": 1, "name": "Config", "components": [
      {"type": "GameConfig", "rate_us_first_show": 20, "runSpeed": 3.5, "XmasEnable": true,
       "levelRewardRange": [10, 12], "timeChaseModeName": "Chase",
       "turnBaseConfig": {"orderUnlock": [2, 4], "repeatLevel": 2, "priceUnlock": [50], "repeatPrice": 10,
                          "reward": [20], "repeatReward": 5}}]}]})");
  engine_->Wake(engine::ContentLoader::LoadJson(doc, "fixture", *scene_, nullptr));

  GameConfig* config = GameConfig::Instance();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->rate_us_first_show, 20);
  EXPECT_FLOAT_EQ(config->runSpeed, 3.5f);
  EXPECT_TRUE(config->XmasEnable);
  EXPECT_EQ(config->levelRewardRange, (std::vector<int>{10, 12}));
  EXPECT_EQ(config->timeChaseModeName, "Chase");
  // One past {2, 4}: 4 + 2 = 6.
  EXPECT_EQ(config->GetLevelUnlockTurnBaseAtLevel(3), 6);
  // One past the single price: 50 + 10 = 60.
  EXPECT_EQ(config->GetCostUnlockTurnBaseLevel(2), 60);
  EXPECT_TRUE(config->gameObject()->GetScene()->IsPersistentScene());
}

TEST_F(GameConfigTest, LevelScenesAreCountedByName) {
  LevelTestContent content;
  content.WriteBuildList({"Loading", "Main Menu", "GUI", "Level 1", "Level 2", "Level Time 1",
                          "Level Turn Base 1", "Level Turn Base 2", "Level Time Base 1", "CityBuilder"});
  // Replaces the fixture's build list in the running engine. The config is added only afterwards,
  // so its level lists come from these names.
  engine_->Scenes().ReadBuildList(content.Root());
  // Plain "Level 1" and "Level 2" are the normal levels; names with a mode word do not count
  // there, and scenes such as "GUI" count for no mode.
  const std::vector<std::pair<GameMode, int>> cases = {{GameMode::Normal, 2},
                                                       {GameMode::TimeChase, 2},  // "Time" is in "Time Base"
                                                       {GameMode::TurnBase, 2},
                                                       {GameMode::TimeBase, 1},
                                                       {GameMode::None, 0}};
  for (const auto& [mode, count] : cases)
    EXPECT_EQ(LevelController::GetTotalLevel(mode), count) << GameModeName(mode);
  GameConfig* config = AddConfig();
  EXPECT_EQ(config->TotalLevel(GameMode::TurnBase), 2);
  EXPECT_EQ(Order(*config, GameMode::Normal), (std::vector<int>{1, 2}));
}

}  // namespace
