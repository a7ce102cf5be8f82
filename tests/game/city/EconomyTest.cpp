/*
 * Checks the city's economy: how stars turn into city levels, which upgrades can be bought, and
 * when an island counts as complete. Star tests use a bare controller with two text fields, rule
 * tests call the upgrade manager with a small hand-made configuration, and the last test buys out
 * an island in the real scene. Levels and stars are read from the preferences while coins sit in a
 * static, so each case sets its starting state first and clears what it saved.
 */
#include "CityFixture.h"
#include "city/BuildingModule.h"
#include "city/BuildingModuleUpgradeManager.h"
#include "city/MainUIController.h"
#include "platform/ui/Text.h"

namespace city_test {
namespace {

using Type = UpgradeData::UpgradeType;
using Purchase = UpgradeData::PurchaseType;

UpgradeData RungOf(Purchase purchase, int price, int unlock, int stars = 1, int reward = 0) {
  UpgradeData r;
  r.UpgradePurchaseType = purchase;
  r.CoinsPrice = price;
  r.UnlockLevel = unlock;
  r.StarsReward = stars;
  r.CoinsReward = reward;
  return r;
}

// Three fixed star totals for levels 1 to 3, then the amounts by which the step between totals
// grows on either side of level 10.
IslandsConfig Ladder(int s1, int s2, int s3, int before, int after) {
  IslandsConfig c;
  c.StarsForLevel1 = s1;
  c.StarsForLevel2 = s2;
  c.StarsForLevel3 = s3;
  c.BaseStarsNeededBeforeLevel10 = before;
  c.BaseStarsNeededAfterLevel10 = after;
  c.RewardMinutesInterval = 5;
  return c;
}

}  // namespace

class EconomyTest : public CityTest {
 protected:
  // A controller without a scene; its screen has only the level and star texts.
  BuildingModuleController* Controller(const IslandsConfig& config) {
    auto* controller = Make("Controller")->AddComponent<BuildingModuleController>();
    engine::GameObject* ui = Make("Screen");
    auto* screen = ui->AddComponent<MainUIController>();
    // Fields are filled in before AsyncInitialization, which already works with the screen.
    screen->_fillTweenSpeed = 0.05f;
    screen->_levelNumberText = Make("Level", ui->transform())->AddComponent<engine::Text>();
    screen->_starsCntText = Make("Stars", ui->transform())->AddComponent<engine::Text>();
    controller->_mainUIController = screen;
    controller->AsyncInitialization(config, 0, 0);
    EXPECT_TRUE(controller->Initialized());
    return controller;
  }
};

TEST_F(EconomyTest, StarLadderGrowsByTheBaseStepBeforeAndAfterLevelTen) {
  auto* c = Controller(Ladder(5, 12, 21, 2, 7));
  // T(L): stars to complete city level L.
  const std::vector<std::pair<int, int>> table = {{0, 0},  {1, 5},    {2, 12},   {3, 21},   {4, 32},
                                                  {5, 45}, {10, 140}, {11, 165}, {12, 197}, {13, 236}};
  // The steps from 5 to 12 to 21 are 7 and 9. Each further step grows by 2: 11 gives 32, 13 gives
  // 45, up to 25 for level 11 at 165. From level 12 it grows by 7: 32 gives 197 and 39 gives 236.
  for (auto [level, stars] : table) EXPECT_EQ(c->StarsToComplete(level), stars) << "level " << level;
}

TEST_F(EconomyTest, ALadderThatStopsRisingStillRisesAndNeverLoops) {
  // Zero totals and a negative growth would give equal or falling thresholds, and the loop that
  // raises the level could then go on without end. Each total must be at least one above the last.
  auto* c = Controller(Ladder(0, 0, 0, 0, -5));
  for (int level = 1; level <= 20; ++level)
    EXPECT_GT(c->StarsToComplete(level), c->StarsToComplete(level - 1));
  BuildingModuleUserData::SetTotalStarsNum(0);
  c->AddStars(3, nullptr);
  EXPECT_EQ(BuildingModuleUserData::LevelNum(), 4);  // thresholds 1, 2, 3 passed
}

TEST_F(EconomyTest, StarGainsRaiseTheCityLevelByEveryThresholdPassed) {
  struct Case {
    const char* name;
    int level, total, gain;
    int endLevel;
    size_t bars;  // counter animations queued: one full bar per level passed, then the remainder
    std::string finalStars;
  };
  const Case cases[] = {
      {"within level 1", 1, 0, 3, 1, 1, "3/5"},
      {"exactly the threshold", 1, 3, 2, 2, 2, "0/7"},
      {"three thresholds at once", 1, 0, 25, 4, 4, "4/11"},
      {"stored total already past, promoted at the next gain", 1, 14, 1, 3, 3, "3/9"},
      {"no stars", 2, 6, 0, 2, 1, "1/7"},
  };
  for (const Case& k : cases) {
    // Every case starts from fresh preferences, and level and total are stored before the
    // controller is created, since it starts from the stored values.
    engine::Prefs::Close();
    BuildingModuleUserData::SetLevelNum(k.level);
    BuildingModuleUserData::SetTotalStarsNum(k.total);
    auto* c = Controller(Ladder(5, 12, 21, 2, 7));
    auto* ui = c->_mainUIController.Get();
    // Example with a gain of 25 from 0: 5, 12 and 21 are passed, so the level is 4. The remainder
    // is 25 - 21 = 4 of 32 - 21 = 11, shown as 4/11 after three full bars and a partial one.
    c->AddStars(k.gain, nullptr);
    EXPECT_EQ(BuildingModuleUserData::LevelNum(), k.endLevel) << k.name;
    EXPECT_EQ(BuildingModuleUserData::TotalStarsNum(), k.total + k.gain) << k.name;
    EXPECT_EQ(ui->QueuedStarAnimations(), k.bars) << k.name;
    // Allows 0.1 s for each bar plus 0.1 s to spare: four bars get 0.5 s, or 31 steps.
    StepSeconds(0.1f * static_cast<float>(k.bars) + 0.1f);
    EXPECT_EQ(ui->QueuedStarAnimations(), 0u) << k.name;
    EXPECT_EQ(ui->_starsCntText.Get()->GetText(), k.finalStars) << k.name;
    EXPECT_EQ(ui->_levelNumberText.Get()->GetText(), std::to_string(k.endLevel)) << k.name;
    engine::Destroy(c->gameObject());
    engine::Destroy(ui->gameObject());
    // Destroyed objects go away with the next step, so the old controller and screen are gone
    // before the next case.
    Step();
  }
}

class RulesTest : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    config_ = Ladder(5, 12, 21, 2, 7);
    IslandData island;
    BuildingSpotData spot;
    // One rung of each kind, in rising order: 100 coins, a video, city level 2, then 50 coins from
    // city level 3. The cases below refer to these by index 0 to 3.
    spot.HouseUpgrades = {RungOf(Purchase::Coins, 100, 1), RungOf(Purchase::RV, 0, 1),
                          RungOf(Purchase::UnlockByGameLevel, 0, 2), RungOf(Purchase::Coins, 50, 3)};
    spot.DecorationUpgrades = {RungOf(Purchase::Coins, 80, 1)};
    island.BuildingSpotsData = {spot};
    island.SpecialBuildingSpotData.DecorationUpgrades = {RungOf(Purchase::UnlockByGameLevel, 0, 20, 15)};
    config_.Islands = {island};
    // The spot is given no indices and is treated as lot 0 of island 0, as the saved level read
    // back in the first test shows.
    spot_ = Make("Spot")->AddComponent<BuildingSpot>();
  }
  IslandsConfig config_;
  BuildingSpot* spot_ = nullptr;
};

TEST_F(RulesTest, EachRungIsBoughtOnlyWhenUnlockedAndPaidForItsWay) {
  struct Case {
    const char* name;
    int houseLevel, cityLevel, coins;
    bool canBuy, bought;
    int coinsAfter;
  };
  const Case cases[] = {
      {"coins exactly the price", -1, 1, 100, true, true, 0},
      {"one coin short", -1, 1, 99, false, false, 99},
      {"video rung with no coins", 0, 1, 0, true, true, 0},
      {"unlock-by-level rung below its level", 1, 1, 500, false, false, 500},
      {"unlock-by-level rung at its level: affordable, never bought", 1, 2, 500, true, false, 500},
      {"coin rung below its city level", 2, 2, 500, false, false, 500},
      {"ladder complete", 3, 9, 500, false, false, 500},
  };
  for (const Case& k : cases) {
    // A house level is the index of the last rung bought, -1 for none, so the next is houseLevel +
    // 1. At level 3 that asks for rung 4 of a ladder ending at 3, which must be refused.
    BuildingModuleUpgradeManager manager(config_, 0);
    int spent = 0;
    manager.CoinsSpent.Add([&](int n) { spent += n; });
    BuildingModuleUserData::SetLevelNum(k.cityLevel);
    BuildingModuleUserData::CoinsNum = k.coins;
    spot_->HouseLevel = k.houseLevel;
    EXPECT_EQ(manager.BuildingSpotHouseAvailableAndCanBePurchased(*spot_), k.canBuy) << k.name;
    EXPECT_EQ(manager.TryPurchaseUpgrade(*spot_, Type::House, k.houseLevel + 1), k.bought) << k.name;
    EXPECT_EQ(BuildingModuleUserData::CoinsNum, k.coinsAfter) << k.name;
    // The event must report exactly what was deducted, and nothing for a video or a refused
    // purchase.
    EXPECT_EQ(spent, k.coins - k.coinsAfter) << k.name;
    // Only a purchase writes the saved level. After a refusal it reads -1, even where the spot's
    // own field was set higher.
    EXPECT_EQ(BuildingModuleUserData::GetBuildingSpotHouseLevel(0, 0), k.bought ? k.houseLevel + 1 : -1)
        << k.name;
    // Without this the level 0 saved by the first case would still be there in the second, which
    // expects -1.
    engine::Prefs::DeleteAll();
  }
}

TEST_F(RulesTest, HomeScreenQuestionSeesAffordableRungsAndTheSpecialBuilding) {
  // The question takes no configuration argument, so the helper must already hold this one.
  BuildingModuleConfigHelper::SetConfig(std::make_unique<IslandsConfig>(config_));
  struct Case {
    const char* name;
    int houseLevel, decorationLevel, coins, ingameLevel;
    bool expected;
  };
  const Case cases[] = {
      {"first house affordable", -1, 0, 100, 1, true},
      {"a video rung above the next one counts", -1, 0, 0, 1, true},
      {"only the decoration affordable", 1, -1, 80, 1, true},
      {"nothing affordable", 1, -1, 50, 1, false},
      {"special building level reached", 3, 0, 0, 20, true},
      {"all bought, special not reached", 3, 0, 1000, 19, false},
  };
  for (const Case& k : cases) {
    BuildingModuleUserData::SetBuildingSpotHouseLevel(0, 0, k.houseLevel);
    BuildingModuleUserData::SetBuildingSpotDecorationLevel(0, 0, k.decorationLevel);
    // With 50 coins at house level 1 the answer is no: the decoration costs 80, and the 50-coin
    // house rung needs city level 3, which no case sets.
    EXPECT_EQ(BuildingModule::AnyUpgradeAvailable(k.coins, k.ingameLevel), k.expected) << k.name;
  }
}

TEST_F(EconomyTest, IslandCompletionIsRecordedOnceWhenEveryLadderOfIslandZeroIsComplete) {
  IslandsConfig config = Shipped();
  // A high city level and a million coins keep unlock levels and prices from refusing any
  // purchase.
  BuildingModuleUserData::SetLevelNum(50);
  auto* city = OpenCity(config, 1'000'000, 100);
  ASSERT_NE(city, nullptr);
  auto& spots = city->_islands[0].BuildingSpots;
  for (size_t s = 0; s < spots.size(); ++s) {
    BuildingSpot* spot = spots[s].Get();
    const auto& data = config.Islands[0].BuildingSpotsData[s];
    for (const auto& rung : data.HouseUpgrades) {
      ASSERT_TRUE(spot->Upgrade(rung));
      StepSeconds(0.6f);  // the house animation ends before the next house
    }
    for (const auto& rung : data.DecorationUpgrades) ASSERT_TRUE(spot->Upgrade(rung));
    // The flag must stay off after each lot but the last.
    EXPECT_EQ(BuildingModuleUserData::GetIslandCompleted(0), s + 1 == spots.size()) << "spot " << s;
  }
  EXPECT_EQ(
      BuildingModuleUserData::CoinsNum, 1'000'000 - [&] {
        // House prices are added whatever their purchase type, so the sum holds only while house
        // rungs not paid in coins are priced 0. Decorations are filtered by type.
        int sum = 0;
        for (const auto& spot : config.Islands[0].BuildingSpotsData) {
          for (const auto& r : spot.HouseUpgrades) sum += r.CoinsPrice;
          for (const auto& r : spot.DecorationUpgrades)
            if (r.UpgradePurchaseType == Purchase::Coins) sum += r.CoinsPrice;
        }
        return sum;
      }());
  // Buying the top rung of a finished ladder again must be refused, and island 1 must stay
  // unmarked.
  EXPECT_FALSE(spots[0].Get()->Upgrade(config.Islands[0].BuildingSpotsData[0].HouseUpgrades.back()));
  EXPECT_FALSE(BuildingModuleUserData::GetIslandCompleted(1));
}

}  // namespace city_test
