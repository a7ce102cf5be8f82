/*
 * Turns dials by sweeping a finger around their centre and compares the rotation with the swept
 * angle. Rotator follows through an ease, so its tests play on before reading it, while Rotator2
 * turns a physics body and exposes the turn of the latest step. RotateSelf takes no input and is
 * checked against elapsed time.
 */
#include "mechanisms/Rotator.h"

#include <gtest/gtest.h>

#include "game/mechanisms/ControlFixture.h"
#include "mechanisms/RotateSelf.h"
#include "mechanisms/Rotator2.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using control_test::Vec2;

class RotatorTest : public control_test::ControlFixture {};

struct GripCase {
  float startRotation;
  Vec2 grip;       // where the finger presses, relative to the dial
  float sweep;     // degrees the finger turns around the dial
  float expected;  // dial rotation afterwards
};

class RotatorGripTest : public RotatorTest, public ::testing::WithParamInterface<GripCase> {};

TEST_P(RotatorGripTest, TheDialTurnsWithTheFingerKeepingItsGrip) {
  const GripCase c = GetParam();
  auto* dial = Spawn("Level/Rotator", {0.5f, -1}, c.startRotation)->GetComponent<Rotator>();
  Step();
  Sweep({0.5f, -1}, Vec2{0.5f, -1} + c.grip, c.sweep, 9);
  Play(0.3f);  // the last ease ends
  const float turned = dial->transform()->Rotation() - c.expected;
  // The remainder folds whole turns away, so 240 and -120 degrees count as the same rotation.
  EXPECT_NEAR(std::remainder(turned, 360.f), 0, 0.5f);
  EXPECT_FALSE(dial->isMouseDown);
  EXPECT_EQ(events_, (std::vector<std::string>{"ON_ACTIVE_LEVEL", "ON_USE_CONTROL"}));
}

// The expected value is start plus sweep, as in -45 + 60 = 15. The third grip starts at 90 degrees
// and ends at -30, yet the dial must read -120: it keeps its offset to the finger and does not
// point at it.
INSTANTIATE_TEST_SUITE_P(Grips, RotatorGripTest,
                         ::testing::Values(GripCase{0, {0.5f, 0}, 90, 90}, GripCase{30, {0.5f, 0}, 90, 120},
                                           GripCase{0, {0, 0.5f}, -120, -120},
                                           GripCase{-45, {-0.4f, 0.1f}, 60, 15}));

TEST_F(RotatorTest, ADialPressedThroughThePopupStays) {
  auto* dial = Spawn("Level/Rotator", {0, 0})->GetComponent<Rotator>();
  CoverWithPopup();
  Sweep({0, 0}, {0.5f, 0}, 90);
  Play(0.3f);
  EXPECT_NEAR(dial->transform()->Rotation(), 0, 1e-4f);
  EXPECT_TRUE(events_.empty());
}

TEST_F(RotatorTest, ThePhysicsDialTurnsItsBodyByTheSweptAngle) {
  auto* dial = Spawn("Level/Rotator2", {0, 0})->GetComponent<Rotator2>();
  ASSERT_NE(dial->Body(), nullptr);
  Step();
  Sweep({0, 0}, {0.5f, 0}, 90, 9, false);
  // Ninety degrees in 9 moves is 10 per move; the field holds the last move, not the sum.
  EXPECT_NEAR(dial->angle, -10, 1e-2f);  // counter-clockwise steps are negative
  EXPECT_TRUE(dial->isMouseDown);
  Play(0.1f);  // held still: no further turn
  EXPECT_NEAR(dial->transform()->Rotation(), 90, 0.1f);
  EXPECT_EQ(dial->angle, 0);
  Release({3, 3});  // let go off the dial
  EXPECT_FALSE(dial->isMouseDown);
  EXPECT_EQ(Uses(), 1);
  Sweep({0, 0}, {0, 0.5f}, -150, 10);
  Play(0.1f);
  // The second sweep adds to the first: 90 - 150 = -60.
  EXPECT_NEAR(dial->transform()->Rotation(), -60, 0.1f);
  EXPECT_EQ(Uses(), 2);
}

TEST_F(RotatorTest, TheSpinnerTurnsByItselfClockwiseByDefault) {
  auto* spinner = Make("Gear")->AddComponent<RotateSelf>();
  spinner->direction = {0, 0, 0};
  Play(1);
  EXPECT_FLOAT_EQ(spinner->direction.z, -1);
  EXPECT_NEAR(spinner->transform()->Rotation(), -50, 1);
  spinner->direction = {0, 0, 1};
  spinner->speed = 90;
  Play(0.5f);
  // Continues from about -50: half a second at 90 degrees per second adds 45.
  EXPECT_NEAR(spinner->transform()->Rotation(), -5, 1);
}

}  // namespace
