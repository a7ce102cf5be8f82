#include "mechanisms/SlideBar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/mechanisms/ControlFixture.h"
#include "mechanisms/Bar.h"
#include "mechanisms/SlideBarChildControl.h"
#include "mechanisms/SlideBarVelocity.h"
#include "platform/device/Haptics.h"
#include "platform/physics/Rigidbody2D.h"
#include "widgets/BlinkHelper.h"

namespace {

using control_test::Vec2;
using engine::GameObject;

// World units per frame the bar travels for each unit the pointer moves (speed × frame time).
constexpr float kGain = 10.f / 60.f;

class SlideBarTest : public control_test::ControlFixture {
 protected:
  // A slider from the template, centred at `at`; its stops lie 1 unit either side.
  template <class T = SlideBar>
  T* Slider(const std::string& path, Vec2 at, float rotation = 0) {
    GameObject* holder = Spawn(path, at, rotation);
    T* bar = holder->GetComponentInChildren<T>();
    Step();
    return bar;
  }
};

struct FollowCase {
  float rotation;
  Vec2 pointerStep;  // pointer movement per frame
  float alongAxis;   // expected bar movement per frame along its axis
};

class SlideBarFollowTest : public SlideBarTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(SlideBarFollowTest, TheBarFollowsTheDragAlongItsOwnAxis) {
  const FollowCase c = GetParam();
  SlideBar* bar = Slider("Level/SlideBar", {0.5f, 1}, c.rotation);
  const Vec2 start = Pos(bar);
  const Vec2 axis = bar->Right();
  engine::Haptics::SetEnabled(true);
  const uint64_t pulses = engine::Haptics::PulseCount();
  Press(start);
  MoveTo(start);  // the first drag frame only arms
  EXPECT_TRUE(bar->isMouseDown);
  EXPECT_EQ(engine::Haptics::PulseCount(), pulses + 1);
  for (int i = 1; i <= 4; ++i) MoveTo(start + c.pointerStep * static_cast<float>(i));
  const Vec2 moved = Pos(bar) - start;
  EXPECT_NEAR(Vec2::Dot(moved, axis), 4 * c.alongAxis, 1e-4f);
  EXPECT_NEAR(Vec2::Cross(axis, moved), 0, 1e-4f);  // still on its axis line
  EXPECT_FLOAT_EQ(bar->transform()->Position().z, 0);
  Release(start);
  EXPECT_FALSE(bar->isMouseDown);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, SlideBarFollowTest,
    ::testing::Values(FollowCase{0, {0.3f, 0.5f}, 0.3f * kGain},     // only x counts
                      FollowCase{90, {0.5f, -0.3f}, -0.3f * kGain},  // only y counts
                      // A slanted bar takes x along its line, then y.
                      FollowCase{30, {0.3f, 0}, 0.3f * kGain / std::cos(30 * engine::kDeg2Rad)},
                      FollowCase{30, {0, 0.3f}, 0.3f * kGain / std::sin(30 * engine::kDeg2Rad)}));

TEST_F(SlideBarTest, TheStopsBoundTheTravelAndTheBarKeepsItsLastValidPlace) {
  SlideBar* bar = Slider("Level/SlideBar", {0, 0});
  EXPECT_NEAR(bar->centerPoint.x, 0, 1e-5f);
  EXPECT_NEAR(bar->distanceFromLockToCenter, 1, 1e-5f);
  Press({0, 0});
  MoveTo({0, 0});
  for (int i = 1; i <= 20; ++i) MoveTo({0.6f * i, 0});  // 0.1 units of bar travel per frame
  const float x = Pos(bar).x;
  EXPECT_LE(x, 1 + 1e-5f);
  EXPECT_GT(x, 0.9f - 1e-4f);
  EXPECT_NEAR(bar->DistanceToRightLock(), 1 - x, 1e-4f);
  EXPECT_NEAR(bar->DistanceToLeftLock(), 1 + x, 1e-4f);
  // The stops stay where they were set while the bar moves.
  EXPECT_NEAR(bar->rightLock.Get()->transform()->Position().x, 1, 1e-5f);
  for (int i = 1; i <= 5; ++i) MoveTo({12 - 0.6f * i, 0});
  EXPECT_NEAR(Pos(bar).x, x - 0.5f, 1e-4f);
  Release({9, 0});
}

TEST_F(SlideBarTest, ABarRunIntoStopsThatWayOnlyUntilItLeavesAgain) {
  SlideBar* bar = Slider("Level/SlideBar", {0, 0});
  GameObject* other = Box("Crossbar", {1.0f, 0}, {0.2f, 1}, "bar");
  auto* blink = other->AddComponent<BlinkHelper>();
  Step();
  Press({0, 0});
  MoveTo({0, 0});
  for (int i = 1; i <= 30; ++i) MoveTo({0.3f * i, 0});  // 0.05 per frame towards the crossbar
  EXPECT_TRUE(bar->isRightLock);
  EXPECT_FALSE(bar->isLeftLock);
  ASSERT_EQ(bar->collisionBars.size(), 1u);
  EXPECT_EQ(bar->collisionBars[0].Get(), other);
  EXPECT_TRUE(blink->IsBlinking());
  const float jammed = Pos(bar).x;
  EXPECT_LT(jammed, 0.25f + 0.1f);  // touches at 0.25; at most a frame or two deeper
  for (int i = 1; i <= 5; ++i) MoveTo({9 + 0.3f * i, 0});
  EXPECT_FLOAT_EQ(Pos(bar).x, jammed);
  // Back to the left is free, and once apart both ways are free again.
  for (int i = 1; i <= 6; ++i) MoveTo({10.5f - 0.3f * i, 0});
  EXPECT_NEAR(Pos(bar).x, jammed - 0.3f, 1e-4f);
  EXPECT_FALSE(bar->isRightLock);
  EXPECT_TRUE(bar->collisionBars.empty());
  MoveTo({9.0f, 0});
  EXPECT_NEAR(Pos(bar).x, jammed - 0.25f, 1e-4f);
  Release({9, 0});
}

TEST_F(SlideBarTest, EachDragIsOneUseCountedOnReleaseWhereverItHappens) {
  SlideBar* bar = Slider("Level/SlideBar", {0, 0});
  std::vector<BaseControl*> used;
  bar->onUse.Add([&](BaseControl* c) { used.push_back(c); });
  Press({0, 0});
  for (int i = 1; i <= 5; ++i) MoveTo({0.5f * i, 2});
  EXPECT_TRUE(events_.empty());
  Release({2.5f, 4});  // far off the bar
  EXPECT_EQ(events_, (std::vector<std::string>{"ON_ACTIVE_LEVEL", "ON_USE_CONTROL"}));
  EXPECT_EQ(used, (std::vector<BaseControl*>{bar}));
  // A release of a press elsewhere is no use of this bar.
  Press({-2, -4});
  Release({0, 0});
  EXPECT_EQ(Uses(), 1);
}

TEST_F(SlideBarTest, ADragThatStartsOverThePopupDoesNothing) {
  SlideBar* bar = Slider("Level/SlideBar", {0, 0});
  CoverWithPopup();
  Drag({0, 0}, {3, 0});
  EXPECT_FALSE(bar->isMouseDown);
  EXPECT_NEAR(Pos(bar).x, 0, 1e-6f);
  EXPECT_TRUE(events_.empty());
}

TEST_F(SlideBarTest, ThePhysicsBarMovesByVelocityCountsEveryDragFrameAndStopsOnRelease) {
  auto* bar = Slider<SlideBarVelocity>("Level/SlideBarVelocity", {0, 0});
  engine::Rigidbody2D* rb = bar->Body();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->bodyType, engine::RigidbodyType2D::Dynamic);
  Press({0, 0});
  MoveTo({0, 0});
  MoveTo({0.1f, 0});
  EXPECT_NEAR(rb->velocity.x, bar->speed, 1e-4f);
  EXPECT_NEAR(rb->velocity.y, 0, 1e-4f);
  MoveTo({0.2f, 0});
  MoveTo({0.3f, 0});
  EXPECT_EQ(Uses(), 4);  // one per drag frame, the arming one included
  EXPECT_GT(Pos(bar).x, 0.15f);
  Release({0.3f, 0});
  EXPECT_EQ(rb->velocity, Vec2{});
  EXPECT_FALSE(bar->isMouseDown);
  EXPECT_EQ(Uses(), 5);  // and the release counts once more
  const float x = Pos(bar).x;
  Step(10);
  EXPECT_NEAR(Pos(bar).x, x, 1e-4f);
}

TEST_F(SlideBarTest, ThePhysicsBarHaltsPastItsStopButMayComeBack) {
  auto* bar = Slider<SlideBarVelocity>("Level/SlideBarVelocity", {0, 0});
  engine::Rigidbody2D* rb = bar->Body();
  Press({0, 0});
  MoveTo({0, 0});
  for (int i = 1; i <= 40; ++i) MoveTo({0.1f * i, 0});
  const float x = Pos(bar).x;
  EXPECT_GT(x, 1 - 0.2f);
  EXPECT_LT(x, 1 + 0.25f);  // at most one physics step past the stop
  EXPECT_EQ(rb->velocity, Vec2{});
  MoveTo({4.1f, 0});
  EXPECT_EQ(rb->velocity, Vec2{});  // still outwards: held
  MoveTo({3.9f, 0});
  EXPECT_NEAR(rb->velocity.x, -bar->speed, 1e-4f);
  MoveTo({3.7f, 0});
  MoveTo({3.5f, 0});
  EXPECT_LT(Pos(bar).x, x - 0.1f);
  Release({3.5f, 0});
}

TEST_F(SlideBarTest, RidersLeaveTheBarWhenTheyStartMovingOnTheirOwn) {
  SlideBar* bar = Slider("Level/SlideBar", {0, -1});
  engine::Transform* carrier = bar->transform();
  Bar* pin = Spawn("Level/Bar", {-0.5f, 0.5f})->GetComponent<Bar>();
  pin->rangeX = pin->rangeMinusX = pin->rangeY = pin->rangeMinusY = 4;
  pin->transform()->SetParent(carrier, true);
  GameObject* bomb = Make("Bomb");
  bomb->SetTag("bomb");
  bomb->transform()->SetPosition({1.5f, 1.5f, 0});
  bomb->AddComponent<engine::Rigidbody2D>();  // falls
  bomb->transform()->SetParent(carrier, true);
  GameObject* mushroom = Make("Mushroom");
  mushroom->SetTag("mushroom");
  mushroom->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;  // rests
  mushroom->transform()->SetParent(carrier, true);
  GameObject* gone = Make("Gone", carrier);
  auto* riders = bar->gameObject()->AddComponent<SlideBarChildControl>();
  EXPECT_EQ(riders->childs.size(), static_cast<size_t>(carrier->ChildCount()));
  engine::Destroy(gone);
  Play(0.9f);
  EXPECT_FALSE(riders->startCheck);
  EXPECT_EQ(bomb->transform()->Parent(), carrier);  // not checked yet, though falling
  Play(0.2f);
  EXPECT_TRUE(riders->startCheck);
  EXPECT_EQ(bomb->transform()->Parent(), nullptr);
  EXPECT_EQ(mushroom->transform()->Parent(), carrier);
  EXPECT_EQ(pin->transform()->Parent(), carrier);
  Tap({0.5f, 0.5f});
  EXPECT_TRUE(pin->IsStartedMove());
  EXPECT_EQ(pin->transform()->Parent(), nullptr);
  EXPECT_EQ(mushroom->transform()->Parent(), carrier);
  for (const auto& child : riders->childs) EXPECT_NE(child.Get(), nullptr);
}

}  // namespace
