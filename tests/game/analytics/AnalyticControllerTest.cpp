// The event catalogue: level events with their parameters, the level-reached memory, milestones
// once at their thresholds, attribution tokens, the milestone list aids and the debug push.
#include "analytics/AnalyticController.h"

#include <functional>

#include "AnalyticsFixture.h"
#include "analytics/DebugPushEvents.h"
#include "framework/EventSystemServiceStatic.h"
#include "persistence/PlayedLevelSource.h"
#include "persistence/SaveController.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"

using nlohmann::json;

namespace analytics_test {
namespace {

// Stands in for the level controller: the level being played.
class FakeLevelController : public engine::Component, public PlayedLevelSource {
 public:
  int level = 0;
  int PlayedLevel() const override { return level; }
};

// Surrounds a real AnalyticController with a new profile, empty preferences and a cleared event
// bus. Tests act on the controller or the save data, then read the call logs to see what was sent.
class CatalogueTest : public AnalyticsProviderTest {
 protected:
  void SetUp() override {
    AnalyticsProviderTest::SetUp();
    EventSystemServiceStatic::Clear();
    // Needs the private data folder chosen by the base SetUp, so it cannot move above that call.
    engine::Prefs::Open(engine::DataFolder::File("prefs.json"));
    // The profile is held statically; dropping it makes the next access start from this test's
    // empty folder instead of the previous test's data.
    SaveController::UnloadProfile();
    SaveController::LoadedSaveData();  // a new profile reports its first skin; done before the tests look
    gate_->Finish(true);
    catalogue_ = Make("Catalogue")->AddComponent<AnalyticController>();
  }
  void TearDown() override {
    // The source is a component of this test's engine, so the static pointer is cleared before the
    // base TearDown ends that engine. Preferences are likewise closed while their folder still
    // exists, since the base removes it.
    SaveController::SetPlayedLevelSource(nullptr);
    SaveController::UnloadProfile();
    engine::Prefs::Close();
    EventSystemServiceStatic::Clear();
    sdk::SdkConfig::Instance().Set(json::object());
    AnalyticsProviderTest::TearDown();
  }
  // [[name, parameters], ...] as the engine's analytics service received them.
  static json Events() {
    json out = json::array();
    for (const auto& line : Lines("engine_analytics", "CustomEvent"))
      out.push_back({line["name"], line["parameters"]});
    return out;
  }
  // Events from index `from` on. `from` must not exceed the current count, which holds for a mark
  // taken earlier from the same growing log.
  static json Tail(size_t from) {
    json all = Events();
    return json(std::vector<json>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end()));
  }

  AnalyticController* catalogue_ = nullptr;
};

json Level(int level, const char* mode) { return {{"Level_id", level}, {"game_mode", mode}}; }

}  // namespace

TEST_F(CatalogueTest, LevelEventsCarryTheLevelAndModeAndReachedLevelsAreReportedOnce) {
  struct Case {
    const char* name;
    std::function<void(AnalyticController&)> act;
    json expected;
  };
  // json::array is needed around the expected lists: a bare brace list of name and value pairs
  // would become an object, losing order and repeated names. In the "win 149" case the next level,
  // 149 + 1 = 150, is announced before the victory; a win at 150 announces nothing extra.
  const Case cases[] = {
      {"normal start", [](AnalyticController& a) { a.OnLevelStarted(3, GameMode::Normal); },
       json::array({{"level_started", Level(3, "Normal")}})},
      {"chase start", [](AnalyticController& a) { a.OnLevelStarted(2, GameMode::TimeChase); },
       json::array({{"level_started", Level(2, "TimeChase")}})},
      {"win 149", [](AnalyticController& a) { a.OnLevelComplete(149, GameMode::Normal); },
       json::array({{"reached_level_150", nullptr}, {"level_victory", Level(149, "Normal")}})},
      {"win 150", [](AnalyticController& a) { a.OnLevelComplete(150, GameMode::Normal); },
       json::array({{"level_victory", Level(150, "Normal")}})},
      {"challenge win", [](AnalyticController& a) { a.OnLevelComplete(5, GameMode::TurnBase); },
       json::array({{"level_victory", Level(5, "TurnBase")}})},
      {"reach 5 twice",
       [](AnalyticController& a) {
         a.LogReachLevel(5);
         // The repeat must add nothing, since level 5 is already remembered.
         a.LogReachLevel(5);
       },
       json::array({{"Reach_level_5", nullptr}})},
      {"reach outside 2..99",
       [](AnalyticController& a) {
         a.LogReachLevel(1);
         a.LogReachLevel(100);
         // 99 is the top of the range and is still reported after the rejected 100.
         a.LogReachLevel(99);
       },
       json::array({{"Reach_level_99", nullptr}})},
      {"remove ads",
       [](AnalyticController& a) {
         a.OnOpenRemoveAdsDialog(7);
         a.OnPurchaseRemoveAdsSucceeded(7);
       },
       json::array({{"open_remove_ads_dialog", {{"current_level", 7}}},
                    {"purchase_remove_ads_succeeded", {{"current_level", 7}}}})},
  };
  // All cases share one controller and one profile, so the reach memory left by level 5 is still
  // there when level 99 is tried.
  for (const Case& c : cases) {
    // Taken before the action so that only this case's events are compared.
    const size_t mark = Events().size();
    c.act(*catalogue_);
    EXPECT_EQ(Tail(mark), c.expected) << c.name;
  }
  // The memory lives in the save data, not in the controller; 99 is the last level that was
  // accepted.
  EXPECT_EQ(SaveController::LoadedSaveData().lastLogReachLevel, 99);
}

TEST_F(CatalogueTest, MilestonesAreSentOnceWhenTheirThresholdsAreReached) {
  auto* played = Make("Level")->AddComponent<FakeLevelController>();
  SaveController::SetPlayedLevelSource(played);
  // Without a tenjinEventName the attribution call uses eventName; the coin milestone below sets
  // both and is sent as "collect_1k".
  AnalyticRequireData level10{.eventName = "reach_level_10", .reachLevel = 10};
  AnalyticRequireData coins{.eventName = "Collect_1k_coins",
                            .tenjinEventName = "collect_1k",
                            .adjustToken = "tok001",
                            .collectCoins = 1000};
  AnalyticRequireData skins{.eventName = "Unlock_2_skins", .unlockSkins = 2};
  catalogue_->uaEventRequireDatas = {level10, coins, skins};
  auto attribution = [] { return Names("name_attribution", "SendEvent"); };

  // 8 + 1 = 9 stays below the threshold of 10.
  played->level = 8;
  catalogue_->OnLevelComplete(8, GameMode::Normal);
  EXPECT_TRUE(attribution().empty());
  played->level = 9;  // level + 1 reaches 10
  catalogue_->OnLevelComplete(9, GameMode::TimeChase);
  EXPECT_TRUE(attribution().empty()) << "only normal wins check the milestones";
  catalogue_->OnLevelComplete(9, GameMode::Normal);
  EXPECT_EQ(attribution(), std::vector<std::string>{"reach_level_10"});
  // The milestone also reaches the engine's analytics, after the victory event of the same win and
  // with null parameters.
  EXPECT_EQ(Events().back(), json({"reach_level_10", nullptr}));
  // The played level is still 9, so the threshold is still met; only the record of sent names
  // keeps the count at 1.
  catalogue_->OnLevelComplete(12, GameMode::Normal);
  EXPECT_EQ(attribution().size(), 1u);

  SaveController::AddCoin(999);  // "ON_COIN_CHANGE" runs the check
  EXPECT_EQ(attribution().size(), 1u);
  // 999 fell one short; this coin lands exactly on 1000, which shows that the threshold itself
  // counts.
  SaveController::AddCoin(1);
  EXPECT_EQ(attribution(), (std::vector<std::string>{"reach_level_10", "collect_1k"}));
  // Only the coin milestone has a token, so the level milestone leaves no entry here.
  EXPECT_EQ(Names("token_attribution", "TrackEvent"), std::vector<std::string>{"tok001"});

  // The first skin of every profile does not count.
  for (const char* skin : {"A", "B"}) {
    // Checked at the top of each pass, so the second pass sees the result of skin A: one unlocked
    // skin counted as none. Skin B then makes the two that the milestone needs.
    EXPECT_EQ(attribution().size(), 2u);
    SaveController::UnlockSkin(skin);
    // Dispatched by the test itself, whereas AddCoin above needs no such help to run the check.
    EventSystemServiceStatic::DispatchAll("ON_UNLOCK_SKIN");
  }
  EXPECT_EQ(attribution().back(), "Unlock_2_skins");

  // The names are kept with the profile: a later run sends none of them again.
  SaveController::Save();
  // Dropping the profile after saving forces the next access to read it back from storage, as a
  // new run would.
  SaveController::UnloadProfile();
  catalogue_->CheckRequireEvent();
  EXPECT_EQ(attribution().size(), 3u);
  // The record holds eventName, not the attribution name: "Collect_1k_coins" although "collect_1k"
  // was sent.
  EXPECT_EQ(*SaveController::LoadedSaveData().trackedEventNames,
            (std::vector<std::string>{"reach_level_10", "Collect_1k_coins", "Unlock_2_skins"}));
}

TEST_F(CatalogueTest, TokensComeFromTheSettingsAndAKeyOutsideTheTableSendsAnEmptyToken) {
  sdk::SdkConfig::Instance().Set(
      {{"token_attribution", {{"event_tokens", {{"Desc_RV", "dsc004"}, {"other", "x"}}}}}});
  EXPECT_EQ(AnalyticController::GetAdjustToken("Desc_RV"), "dsc004");
  // "other" has a value in the settings but is not a key the controller knows, so the setting is
  // ignored.
  EXPECT_EQ(AnalyticController::GetAdjustToken("other"), "");
  AnalyticController::SendEventToAdjust(AnalyticController::GetAdjustToken("other"));
  // The empty token still produces a call, unlike a milestone without a token, which sends none.
  EXPECT_EQ(Names("token_attribution", "TrackEvent"), std::vector<std::string>{""});
}

TEST_F(CatalogueTest, ListAidsAddSeriesAndFoldDuplicatesThatCarryATokenIntoTheFirst) {
  // The end is included: 10, 20, 30. The coin series below gives 100 and 200, as 300 would pass
  // its end of 250.
  catalogue_->AddReachLevelEvent(10, 30, 10);
  catalogue_->AddCollectCoinEvent(100, 250, 100);
  catalogue_->AddReachLevelEvent(1, 5, 0);  // no step: nothing
  catalogue_->uaEventRequireDatas.push_back({.eventName = "reach_level_20", .adjustToken = "tok020"});
  catalogue_->uaEventRequireDatas.push_back({.eventName = "reach_level_20"});
  catalogue_->FindDup();

  std::vector<std::string> names;
  for (const auto& d : catalogue_->uaEventRequireDatas) names.push_back(d.eventName);
  // Of the two added duplicates, the one with a token is removed after handing it to the first
  // entry; the one without stays at the end.
  EXPECT_EQ(names, (std::vector<std::string>{"reach_level_10", "reach_level_20", "reach_level_30",
                                             "collect_100_coins", "collect_200_coins", "reach_level_20"}));
  // Folding takes over only the token: the first entry keeps its level 20, although the
  // duplicate's was 0.
  EXPECT_EQ(catalogue_->uaEventRequireDatas[1].reachLevel, 20);
  EXPECT_EQ(catalogue_->uaEventRequireDatas[1].adjustToken, "tok020");
  EXPECT_EQ(catalogue_->uaEventRequireDatas[4].collectCoins, 200);
  EXPECT_TRUE(engine::Log::Contains("Found dup reach_level_20, add adjust token tok020"));

  // The list as scene content: members left out keep their defaults.
  const auto read = json::parse(R"([{"eventName": "Unlock_5_skins", "unlockSkins": 5}])")
                        .get<std::vector<AnalyticRequireData>>();
  ASSERT_EQ(read.size(), 1u);
  // Writing back yields all seven members, with empty strings and zeros for those the input left
  // out.
  EXPECT_EQ(json(read[0]), json({{"eventName", "Unlock_5_skins"},
                                 {"tenjinEventName", ""},
                                 {"adjustToken", ""},
                                 {"adjustTokenIos", ""},
                                 {"reachLevel", 0},
                                 {"unlockSkins", 5},
                                 {"collectCoins", 0}}));
}

TEST_F(CatalogueTest, DebugPushAnnouncesEveryCampaignNameOnceAndHidesItself) {
  engine::GameObject* object = Make("Push");
  auto* button = object->AddComponent<engine::Button>();
  auto* push = object->AddComponent<DebugPushEvents>();
  push->extraEventNames = {"abcdefghij0123456789"};
  Step();
  button->Press();

  const std::vector<std::string> sent = Names("name_attribution", "SendEvent");
  // Three built-in groups of 13, 16 and 18 names, followed by the one extra name, 48 in all.
  ASSERT_EQ(sent.size(), 13u + 16u + 18u + 1u);
  EXPECT_EQ(sent.front(), "Reach_level_100");
  EXPECT_EQ(sent[13], "Unlock_5_skins");
  // Index 28 = 13 + 16 - 1 ends the second group, which runs from 5 to 20 skins; index 46 = 13 +
  // 16 + 18 - 1 ends the third.
  EXPECT_EQ(sent[28], "Unlock_20_skins");
  EXPECT_EQ(sent[46], "Collect_500k_coins_AND_Unlock_20_skins");
  EXPECT_EQ(sent.back(), "abcdefghij0123456789");
  EXPECT_FALSE(object->ActiveSelf());
}

}  // namespace analytics_test
