/*
 * Checks how the player moves around the city: telling taps from drags, scrolling between islands,
 * and focusing a spot while its upgrade panel is open. The small tests feed pointer positions
 * straight into a spot or an IslandScroller, and the last one runs the same input through a whole
 * city. There a tap on a spot opens the panel, stops scrolling and moves the camera rig, and
 * closing the panel gives scrolling back. Camera moves take time, so positions are read only after
 * stepping some of it.
 */
#include "CityFixture.h"
#include "city/BuildingSpotRewardTimerUI.h"
#include "city/CameraController.h"
#include "city/IslandScroller.h"
#include "city/MainUIController.h"
#include "city/NextIslandSign.h"
#include "city/UpgradeUIController.h"

namespace city_test {

class NavigationTest : public CityTest {};

// The limit is inclusive and looks at x alone, in both directions: 25 is a tap and 26 is not,
// while a travel of (-25, 400) still counts despite its large vertical part.
TEST_F(NavigationTest, OnlyASidewaysTravelOfAtMost25PixelsIsATap) {
  auto* spot = Make("Spot")->AddComponent<BuildingSpot>();
  int taps = 0;
  spot->BuildingSpotClicked.Add([&](BuildingSpotBase*) { ++taps; });
  const struct {
    engine::Vec2 travel;
    bool tap;
  } table[] = {{{0, 0}, true}, {{25, 0}, true}, {{-25, 400}, true}, {{26, 0}, false}, {{-26, 3}, false}};
  for (const auto& row : table) {
    taps = 0;
    spot->PointerDown({100, 100});
    spot->PointerUp(engine::Vec2{100, 100} + row.travel);
    EXPECT_EQ(taps, row.tap ? 1 : 0) << row.travel.x << ", " << row.travel.y;
  }
}

TEST_F(NavigationTest, NextIslandSignCountsLevelsUntilItsTarget) {
  EXPECT_EQ(NextIslandSign::Text(3, 10), "3/10\nLEVEL");
  EXPECT_EQ(NextIslandSign::Text(10, 10), "COMING\n SOON!");
  EXPECT_EQ(NextIslandSign::Text(12, 10), "COMING\n SOON!");
}

// A flick or a bounce moves the holder by 3 units. The quick drag ends with a step of 0.5 and goes
// from 2.5 to 5.5, while the slow one ends with 0.1 and stays at 2.1. A move past a border is not
// applied: from 0.5 a pointer at -1 is refused and the holder bounces to 3.5, and from 16 it
// bounces back to 13.
TEST_F(NavigationTest, DragsMoveInsideTheBordersFlicksCarryOnAndBorderCrossingsBounceBack) {
  struct Case {
    const char* name;
    float start;
    std::vector<float> drag;  // pointer positions: press, holds..., then release
    float whileHeld, settled;
  };
  const Case cases[] = {
      {"slow drag stays", 0, {0, 1, 2, 2.1f}, 2.1f, 2.1f},
      {"quick drag flicks on", 0, {0, 1, 2, 2.5f}, 2.5f, 5.5f},
      {"quick drag back flicks back", 10, {10, 9, 8.5f}, 8.5f, 5.5f},
      {"beyond the low border bounces up", 1, {1, 0.5f, -1}, 0.5f, 3.5f},
      {"beyond the high border bounces down", 15, {15, 16, 17}, 16, 13},
  };
  for (const Case& k : cases) {
    engine::GameObject* holder = Make("Holder");
    holder->transform()->SetPositionX(k.start);
    auto* scroller = holder->AddComponent<IslandScroller>();
    scroller->EnableScroll = false;  // driven by the test, not the mouse
    scroller->_cameraHolder = holder;
    // The high border comes first and the low one second.
    scroller->_borders = {16, 0};
    // The three flags stand for pressed, held and released in this frame, followed by the pointer
    // position. A drag must begin with a pressed step, which gives the later holds a position to
    // measure from.
    scroller->Step(true, true, false, k.drag.front());
    for (size_t i = 1; i < k.drag.size(); ++i) scroller->Step(false, true, false, k.drag[i]);
    EXPECT_FLOAT_EQ(holder->transform()->Position().x, k.whileHeld) << k.name;
    scroller->Step(false, false, true, k.drag.back());
    StepSeconds(0.4f);
    EXPECT_NEAR(holder->transform()->Position().x, k.settled, 1e-4) << k.name;
    // The holder is destroyed and a frame stepped, so no scroller from one case is left running in
    // the next.
    engine::Destroy(holder);
    Step();
  }
}

TEST_F(NavigationTest, TappingASpotOnAnotherIslandFocusesItAndClosingThePanelGoesBack) {
  auto* city = OpenCity(Shipped(), 1000, 1);
  engine::GameObject* rig = city->_cameraController.Get()->gameObject();
  auto* scroller = city->_islandScroller.Get();
  // Scroll to the third island by dragging (the pointer in the rig's mirrored units).
  scroller->Step(true, true, false, 0);
  // The drag uses small steps, as a real one would. Sixteen steps of 1 and a last one of 0.05 add
  // up to 16.05.
  for (float x = 1; x <= 16; x += 1) scroller->Step(false, true, false, x);
  scroller->Step(false, true, false, 16.05f);  // slowed down before letting go: no flick
  scroller->Step(false, false, true, 16.05f);
  StepSeconds(0.4f);
  EXPECT_NEAR(rig->transform()->Position().x, 16.05f, 1e-4);

  BuildingSpot* spot = Spot(city, 2, 1);
  spot->PointerDown({300, 300});
  // Ten pixels sideways is within the tap limit of 25, so this opens the panel although the
  // pointer moved.
  spot->PointerUp({310, 300});
  EXPECT_TRUE(city->InUpgradeMode());
  EXPECT_FALSE(scroller->EnableScroll);
  UpgradeUIController* panel = city->_mainUIController.Get()->UpgradeUi();
  EXPECT_EQ(panel->ActiveItems().size(), 2u);  // houses and decorations
  // The rig glides to the spot, so its position is compared only after the move has had time to
  // end.
  StepSeconds(0.4f);
  EXPECT_NEAR(rig->transform()->Position().x, spot->transform()->Position().x, 1e-4);
  EXPECT_FALSE(spot->RewardTimerUi()->gameObject()->ActiveSelf());

  // While the panel is open a second spot tap changes nothing.
  Spot(city, 2, 0)->PointerDown({0, 0});
  Spot(city, 2, 0)->PointerUp({0, 0});
  EXPECT_EQ(panel->ActiveItems().size(), 2u);

  panel->HidePanel();
  EXPECT_FALSE(city->InUpgradeMode());
  EXPECT_TRUE(scroller->EnableScroll);
  StepSeconds(0.4f);
  EXPECT_TRUE(panel->ActiveItems().empty());
  EXPECT_NEAR(rig->transform()->Position().x, spot->transform()->Position().x, 1e-4);
}

}  // namespace city_test
