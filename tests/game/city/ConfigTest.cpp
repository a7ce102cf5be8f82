/*
 * Checks where the city's configuration comes from and what happens when a source is bad. A fake
 * remote service supplies text by key, the helper maps it or falls back to the local text, and the
 * result reaches the city scene. A remote value counts only after a completed fetch while a
 * configuration is already held, so the order of setting a value, completing the fetch and loading
 * matters.
 */
#include <fstream>

#include "CityFixture.h"
#include "FakeRemoteConfig.h"
#include "TempFolder.h"
#include "city/BuildingModule.h"
#include "city/TestBuildingModule.h"
#include "framework/ServiceProvider.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace city_test {

class ConfigTest : public CityTest {
 protected:
  level_test::FakeRemoteConfig* AddRemote() {
    engine::GameObject* services = Make("Services");
    auto* remote = services->AddComponent<level_test::FakeRemoteConfig>();
    // The helper reaches the remote service through the provider, so the fake must be registered
    // there before the first LoadConfig.
    services->AddComponent<Tessel::ServiceProvider>()->_remoteConfig = remote;
    return remote;
  }
  static std::string Remote(int interval, int islands) {
    nlohmann::json j = {{"RewardMinutesInterval", interval}, {"Islands", nlohmann::json::array()}};
    // Islands carry just one field; the mapping accepts the rest as absent. The island count is
    // what tells this text from the local one.
    for (int i = 0; i < islands; ++i) j["Islands"].push_back({{"LevelsForNextIsland", 7}});
    return j.dump();
  }
};

TEST_F(ConfigTest, WithoutARemoteValueTheLocalTextIsTheConfiguration) {
  AddRemote();
  const IslandsConfig* config = BuildingModuleConfigHelper::LoadConfig();
  ASSERT_NE(config, nullptr);
  // Maps the local text directly, past the helper's choice of source, to have something
  // independent to compare with.
  auto local =
      BuildingModuleConfigHelper::Map(*engine::Resources::LoadText("Configs/BuildingModuleConfig"), "local");
  ASSERT_TRUE(local.has_value());
  EXPECT_EQ(config->Islands.size(), local->Islands.size());
  // The sizes could agree by chance, so one price deep in the tree (island 1, lot 2, house 3) is
  // compared as well.
  EXPECT_EQ(config->RewardMinutesInterval, local->RewardMinutesInterval);
  EXPECT_EQ(config->Islands[1].BuildingSpotsData[2].HouseUpgrades[3].CoinsPrice,
            local->Islands[1].BuildingSpotsData[2].HouseUpgrades[3].CoinsPrice);
}

TEST_F(ConfigTest, AFetchedValueCountsFromTheNextReadAndBadValuesFallBackToTheLocalText) {
  auto* remote = AddRemote();
  // Kept as a plain number, because later loads replace the configuration it was read from.
  const int localIslands = static_cast<int>(BuildingModuleConfigHelper::LoadConfig()->Islands.size());

  // The key has to be spelled exactly like this, as it is the one the helper asks for; the local
  // text goes by a different name.
  remote->values["BuildingModuleCofig"] = Remote(30, 1);
  EXPECT_EQ(BuildingModuleConfigHelper::LoadConfig()->Islands.size(), static_cast<size_t>(localIslands))
      << "no fetch completed yet";
  remote->InvokeFetchComplete();
  EXPECT_EQ(BuildingModuleConfigHelper::LoadConfig()->RewardMinutesInterval, 30);
  EXPECT_EQ(BuildingModuleConfigHelper::LoadConfig()->Islands.size(), 1u);

  // Not JSON: the local text, the error logged, and the next read tries the remote value again.
  remote->values["BuildingModuleCofig"] = "{\"Islands\": [";
  remote->InvokeFetchComplete();
  EXPECT_EQ(static_cast<int>(BuildingModuleConfigHelper::LoadConfig()->Islands.size()), localIslands);
  EXPECT_TRUE(engine::Log::Contains("BuildingModuleCofig", engine::LogLevel::Error));
  // No fetch is completed here. The failed text did not count as read, so the new value is picked
  // up by the very next load.
  remote->values["BuildingModuleCofig"] = Remote(12, 2);
  EXPECT_EQ(BuildingModuleConfigHelper::LoadConfig()->RewardMinutesInterval, 12);

  // JSON of the wrong shape throws the same way; JSON null maps to nothing.
  remote->values["BuildingModuleCofig"] = "{\"Islands\": 5}";
  remote->InvokeFetchComplete();
  EXPECT_EQ(static_cast<int>(BuildingModuleConfigHelper::LoadConfig()->Islands.size()), localIslands);
  remote->values["BuildingModuleCofig"] = "null";
  remote->InvokeFetchComplete();
  // The earlier bad values have logged errors too; clearing them makes sure the message below
  // comes from the null text.
  engine::Log::ClearRecent();
  EXPECT_EQ(static_cast<int>(BuildingModuleConfigHelper::LoadConfig()->Islands.size()), localIslands);
  EXPECT_TRUE(engine::Log::Contains("Invalid remote config json", engine::LogLevel::Error));
}

TEST_F(ConfigTest, NumbersThatWouldMakeCoinsOrStarsNegativeAreRaised) {
  auto mapped = BuildingModuleConfigHelper::Map(
      R"({"RewardMinutesInterval": 0, "Islands": [{"BuildingSpotsData": [{"HouseUpgrades": [
           {"CoinsPrice": -500, "StarsReward": -3, "CoinsReward": -1}]}]}]})",
      "test");
  ASSERT_TRUE(mapped.has_value());
  const UpgradeData& rung = mapped->Islands[0].BuildingSpotsData[0].HouseUpgrades[0];
  EXPECT_EQ(rung.CoinsPrice, 0);
  EXPECT_EQ(rung.StarsReward, 0);
  EXPECT_EQ(rung.CoinsReward, 0);
  // The interval is raised to 1, not 0, while prices and rewards stop at 0.
  EXPECT_EQ(mapped->RewardMinutesInterval, 1);
  EXPECT_TRUE(engine::Log::Contains("raised", engine::LogLevel::Warning));
}

TEST_F(ConfigTest, AConfigurationShorterThanTheSceneClosesTheExtraLotsAndKeepsTheRest) {
  IslandsConfig config = Shipped();
  config.Islands.resize(2);
  // Leaves island 1 with a single lot and island 2 with no entry at all, so both kinds of shortage
  // are met: Spot(1, 1) lacks its lot and Spot(2, 0) its whole island.
  config.Islands[1].BuildingSpotsData.resize(1);
  auto* city = OpenCity(config, 100, 1);
  EXPECT_TRUE(city->Initialized());
  EXPECT_TRUE(Spot(city, 1, 0)->gameObject()->ActiveSelf());
  EXPECT_FALSE(Spot(city, 1, 1)->gameObject()->ActiveSelf());
  EXPECT_FALSE(Spot(city, 2, 0)->gameObject()->ActiveSelf());
  EXPECT_TRUE(engine::Log::Contains("the lot stays closed", engine::LogLevel::Warning));
}

// Content whose local configuration text is broken.
class BrokenLocalConfigTest : public CityTest {
 protected:
  // The files are written in the constructor because it runs before SetUp, which starts the engine
  // on this folder. The member folder_ is already built when the body runs.
  BrokenLocalConfigTest() {
    std::filesystem::create_directories(folder_.Path() / "resources/Configs");
    std::filesystem::create_directories(folder_.Path() / "scenes");
    // The temporary stream is closed at the end of the statement, so the cut-off JSON is on disk
    // before anything reads it.
    std::ofstream(folder_.Path() / "resources/Configs/BuildingModuleConfig.json") << "{\"Islands\": [";
  }
  std::string ContentRoot() const override { return folder_.Path().string(); }
  testing_support::TempFolder folder_{"pinpath-city"};
};

TEST_F(BrokenLocalConfigTest, NeitherTextGivesAConfigurationSoTheCityStaysClosed) {
  engine::GameObject* services = Make("Services");
  auto* remote = services->AddComponent<level_test::FakeRemoteConfig>();
  services->AddComponent<Tessel::ServiceProvider>()->_remoteConfig = remote;
  remote->values["BuildingModuleCofig"] = "not json";
  EXPECT_EQ(BuildingModuleConfigHelper::LoadConfig(), nullptr);
  EXPECT_TRUE(engine::Log::Contains("is broken", engine::LogLevel::Error));
  // Without a configuration entering must be refused, and the module must not be left marked as
  // initialised.
  EXPECT_FALSE(TestBuildingModule::EnterCity(true));
  EXPECT_TRUE(engine::Log::Contains("no islands configuration", engine::LogLevel::Error));
  EXPECT_FALSE(BuildingModule::IsInited);

  // A good remote value later opens it.
  remote->values["BuildingModuleCofig"] = R"({"RewardMinutesInterval": 5, "Islands": [{}]})";
  // Again no fetch is completed: with no configuration held, the helper asks the remote service at
  // each load. One island without any fields is enough to be accepted.
  EXPECT_NE(BuildingModuleConfigHelper::LoadConfig(), nullptr);
}

}  // namespace city_test
