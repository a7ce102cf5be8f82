/*
 * Checks what the city's screen shows and what its upgrade items allow: progress counts, owned
 * marks, level locks, special buildings, the collect-all amount and the coin flight. Most tests
 * open a city, tap a spot to fill the upgrade panel and then read or use the items in it. Items
 * are refreshed by a purchase, and the lasting results are checked in the stored user data. Only
 * one spot can be handled at a time, so the panel is closed before another spot is tapped.
 */
#include "CityFixture.h"
#include "city/BuildingModule.h"
#include "city/CollectCoinsAnimation.h"
#include "city/MainUIController.h"
#include "city/SpecialBuildingSpot.h"
#include "city/UpgradeUIController.h"
#include "city/UpgradeUIItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "widgets/ButtonTessel.h"

namespace city_test {

class ScreenTest : public CityTest {
 protected:
  UpgradeUIController* Panel(BuildingModuleController* city) {
    return city->_mainUIController.Get()->UpgradeUi();
  }
  // For an ordinary spot, item 0 is the houses and item 1 the decorations, while a special
  // building uses item 0. Valid only while the panel is open, since closing it empties the list.
  UpgradeUIItem* Item(BuildingModuleController* city, size_t k) {
    return Panel(city)->ActiveItems()[k].Get();
  }
  static std::string Text(const engine::Ref<engine::Text>& t) { return t.Get()->GetText(); }
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o.Get()->ActiveSelf(); }
  // Press and release at the same point give no sideways travel, so this always counts as a tap
  // and not as a drag.
  void Tap(BuildingSpotBase* spot) {
    spot->PointerDown({10, 10});
    spot->PointerUp({10, 10});
  }
};

TEST_F(ScreenTest, ItemsCountBoughtRungsAndShowOwnedWhenTheLadderIsComplete) {
  // The city level is raised before opening so that no decoration rung is held back by its unlock
  // level, and three purchases in a row can complete the ladder.
  BuildingModuleUserData::SetLevelNum(20);
  auto* city = OpenCity(Shipped(), 100'000, 1);
  BuildingSpot* spot = Spot(city, 0, 0);
  Tap(spot);
  UpgradeUIItem* decorations = Item(city, 1);
  EXPECT_EQ(Text(decorations->_progressText), "0/3");
  EXPECT_FALSE(Shown(decorations->_ownedText));
  EXPECT_TRUE(decorations->_purchaseButton.Get()->gameObject()->ActiveSelf());
  for (int k = 0; k < 3; ++k) decorations->Upgrade();  // coin rungs buy at once
  EXPECT_EQ(Text(decorations->_progressText), "3/3");
  EXPECT_TRUE(Shown(decorations->_ownedText));
  EXPECT_FALSE(decorations->_purchaseButton.Get()->gameObject()->ActiveSelf());
  EXPECT_EQ(decorations->_background.Get()->color, decorations->_maxUpgradeBack);
  // The house item of the same spot was refreshed by the purchase through the other item.
  EXPECT_EQ(Text(Item(city, 0)->_progressText), "0/5");
}

TEST_F(ScreenTest, ARungAboveTheCityLevelShowsTheLevelItWaitsFor) {
  auto* city = OpenCity(Shipped(), 100'000, 1);
  BuildingSpot* spot = Spot(city, 1, 0);  // the second island's rungs open from city level 4
  Tap(spot);
  UpgradeUIItem* houses = Item(city, 0);
  EXPECT_TRUE(Shown(houses->_levelToUnlock));
  EXPECT_EQ(Text(houses->_starText), "4");
  EXPECT_FALSE(houses->_purchaseButton.Get()->gameObject()->ActiveSelf());
  // Upgrade is called directly although the button is hidden, so the lock has to hold in the
  // purchase itself. HouseLevel stays at -1, which means no house.
  houses->Upgrade();
  EXPECT_EQ(spot->HouseLevel, -1);
}

TEST_F(ScreenTest, SpecialBuildingShowsOpenedLevelsUntilItsRequirementThenBuysOnce) {
  // The city opens with 0 coins and 12 opened levels, so opened levels alone decide here: 12 is
  // too few for 15 but enough for 10.
  auto* city = OpenCity(Shipped(), 0, 12);  // island 2 wants 10 levels, island 3 wants 15
  SpecialBuildingSpot* far = city->_islands[2].SpecialBuildingSpot.Get();
  Tap(far);
  UpgradeUIItem* item = Item(city, 0);
  EXPECT_EQ(Text(item->_specialLevelsCompleteText), "12/15");
  EXPECT_TRUE(item->_specialLevelsCompleteSlider.Get()->gameObject()->ActiveSelf());
  item->Upgrade();
  EXPECT_FALSE(far->Purchased());
  // A tap on another spot is ignored while the panel is open, so it is closed and given time to
  // finish first.
  Panel(city)->HidePanel();
  StepSeconds(0.4f);

  SpecialBuildingSpot* near = city->_islands[1].SpecialBuildingSpot.Get();
  const int stars = BuildingModuleUserData::TotalStarsNum();
  Tap(near);
  item = Item(city, 0);
  EXPECT_FALSE(item->_specialLevelsCompleteSlider.Get()->gameObject()->ActiveSelf());
  item->Upgrade();
  EXPECT_TRUE(near->Purchased());
  EXPECT_TRUE(BuildingModuleUserData::GetSpecialBuildingSpotPurchased(1));
  EXPECT_TRUE(Shown(item->_ownedText));
  EXPECT_EQ(BuildingModuleUserData::TotalStarsNum(), stars + 15);
  // The building is worth 15 stars once. A repeated Upgrade on an owned building must leave the
  // total as it is.
  item->Upgrade();
  EXPECT_EQ(BuildingModuleUserData::TotalStarsNum(), stars + 15);
  Panel(city)->HidePanel();
  StepSeconds(0.4f);

  // The shared "owned" key does not mark another island's building as owned.
  EXPECT_EQ(engine::Prefs::GetInt(UpgradeUIItem::OWNED_SPECIAL_BUILDING_KEY, 0), 1);
  Tap(city->_islands[0].SpecialBuildingSpot.Get());
  EXPECT_FALSE(Shown(Item(city, 0)->_ownedText));
  EXPECT_TRUE(Item(city, 0)->_purchaseButton.Get()->gameObject()->ActiveSelf());
}

TEST_F(ScreenTest, CollectAllButtonShowsTwiceTheReadyCoins) {
  BuildingModuleUserData::SetBuildingSpotHouseLevel(0, 0, 0);
  BuildingModuleUserData::SetCurrentCoinsReward(0, 0, 7);
  // Due one minute ago, so the reward is ready as soon as the city opens. The button then shows
  // 14, twice the stored 7.
  BuildingModuleUserData::SetNextRewardTime(0, 0, now_.AddMinutes(-1));
  auto* city = OpenCity(Shipped(), 0, 1);
  MainUIController* ui = city->_mainUIController.Get();
  EXPECT_TRUE(ui->CollectAllCoinsButton()->gameObject()->ActiveSelf());
  EXPECT_EQ(Text(ui->_coinsFromSpots), "14");
}

TEST_F(ScreenTest, FlightCallbackRunsWhenTheFirstPieceArrives) {
  auto* city = OpenCity(Shipped(), 0, 1);
  CollectCoinsAnimation* flight = city->_mainUIController.Get()->_coinsAnimation.Get();
  int calls = 0;
  bool stillFlying = false;
  // The callback notes whether the flight is still running, which shows that it fires at the first
  // arrival and not at the end. It captures locals by reference, so the flight has to finish
  // within this test.
  flight->PlayCollectAnimation({0, 0, 0}, [&] {
    ++calls;
    stillFlying = flight->AnimationStarted();
  });
  flight->PlayCollectAnimation({0, 0, 0}, [&] { calls += 100; });  // ignored while flying
  StepSeconds(2);
  // The refused second call would have added 100, so exactly 1 shows both that its callback never
  // ran and that the first one ran once rather than for each piece.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(stillFlying);
  EXPECT_FALSE(flight->AnimationStarted());
}

}  // namespace city_test
