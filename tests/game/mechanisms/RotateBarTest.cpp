/*
 * Swings a two-ended bar from peg to peg under a simulated finger. The tests lay out pegs, drive a
 * sweep through SwingTail or Sweep, and then read where the ends sit, which peg holds which end
 * and which events the base fixture collected. A drop either snaps onto a free peg and counts as
 * one use, or returns the bar to its old place and counts as none. The scenes differ in what
 * decides between the two: distance, an obstacle, an occupied peg, a popup or a walking character.
 */
#include "mechanisms/RotateBar.h"

#include <gtest/gtest.h>

#include "game/mechanisms/ControlFixture.h"
#include "mechanisms/HeadRotateBar.h"
#include "mechanisms/RotateBarSprite.h"
#include "mechanisms/Stick.h"
#include "platform/anim/Animator.h"
#include "platform/device/Haptics.h"

namespace {

using control_test::Vec2;
using engine::GameObject;

// A rotating bar with its head on a peg at the origin and its tail on a peg at (2, 0); the
// player swings the tail a quarter turn up to a peg near (0, 2).
class RotateBarTest : public control_test::ControlFixture {
 protected:
  // The bar lies along x, so its tail starts at (2, 0), exactly on the second peg. No step is run
  // here; a test has to step before it relies on the ends and pegs having found each other.
  void SetUp() override {
    ControlFixture::SetUp();
    rotate_ = Spawn("Level/RotateBar", {0, 0})->GetComponent<RotateBar>();
    head_ = rotate_->head.Get();
    tail_ = rotate_->tail.Get();
    headPeg_ = Peg({0, 0});
    tailPeg_ = Peg({2, 0});
  }
  Stick* Peg(Vec2 at) { return Spawn("Level/Stick", at)->GetComponent<Stick>(); }
  // Steps once so the ends can take hold of their pegs, then turns the finger counter-clockwise
  // around the origin from the tail. With release false the finger stays down, so a test can look
  // at the bar in mid-drag and must release it itself.
  void SwingTail(float degrees = 90, bool release = true) {
    Step();
    Sweep({0, 0}, {2, 0}, degrees, 10, release);
  }
  GameObject* Body() { return rotate_->bar.Get(); }
  void ExpectAt(const engine::Component* c, Vec2 at) {
    EXPECT_NEAR(Pos(c).x, at.x, 1e-3f);
    EXPECT_NEAR(Pos(c).y, at.y, 1e-3f);
  }

  RotateBar* rotate_ = nullptr;
  HeadRotateBar* head_ = nullptr;
  HeadRotateBar* tail_ = nullptr;
  Stick* headPeg_ = nullptr;
  Stick* tailPeg_ = nullptr;
};

TEST_F(RotateBarTest, TheEndsSitOnTheirPegs) {
  ASSERT_NE(head_, nullptr);
  ASSERT_NE(tail_, nullptr);
  // The link is kept on both sides, the peg naming its end and the end naming its peg, so both are
  // checked.
  Step(2);
  EXPECT_EQ(headPeg_->currentHead.Get(), head_);
  EXPECT_EQ(tailPeg_->currentHead.Get(), tail_);
  EXPECT_EQ(tail_->stick.Get(), tailPeg_);
  EXPECT_FALSE(rotate_->fakeZone.Get()->ActiveSelf());
}

TEST_F(RotateBarTest, TheDraggedEndTurnsAroundTheOtherOnTheMovingLayerWithTheStandInShown) {
  engine::Haptics::SetEnabled(true);
  const uint64_t pulses = engine::Haptics::PulseCount();
  SwingTail(60, false);
  EXPECT_TRUE(tail_->isMouseDown);
  EXPECT_EQ(rotate_->currentOrigin.Get(), head_);
  // One pulse for the whole drag, although the finger moved many times.
  EXPECT_EQ(engine::Haptics::PulseCount(), pulses + 1);
  ExpectAt(tail_, Vec2{2, 0}.Rotated(60));
  ExpectAt(head_, {0, 0});
  EXPECT_EQ(Body()->Layer(), 13);
  // During the drag the body and the dragged end hang under the pivot end, so turning the pivot
  // carries them both. The release has to give both back to the bar.
  EXPECT_EQ(tail_->transform()->Parent(), head_->transform());
  EXPECT_EQ(Body()->transform()->Parent(), head_->transform());
  GameObject* zone = rotate_->fakeZone.Get();
  EXPECT_TRUE(zone->ActiveSelf());
  EXPECT_NEAR(zone->transform()->Position().x, 1, 1e-4f);  // where the bar lay
  EXPECT_NEAR(zone->transform()->Position().y, 0, 1e-4f);
  EXPECT_TRUE(events_.empty());
  // Dropped nowhere: back to where it was, on the resting layer.
  Release(Vec2{2, 0}.Rotated(60));
  ExpectAt(tail_, {2, 0});
  EXPECT_EQ(Body()->Layer(), RotateBar::kRestingLayer);
  EXPECT_EQ(Body()->transform()->Parent(), rotate_->transform());
  EXPECT_EQ(tail_->transform()->Parent(), rotate_->transform());
  EXPECT_EQ(Uses(), 0);
  EXPECT_TRUE(zone->ActiveSelf());
  Play(0.35f);
  EXPECT_FALSE(zone->ActiveSelf());
}

struct SnapCase {
  float pegRadius;  // distance of the target peg from the pivot; the bar is 2 long
  bool snaps;
};

class RotateBarSnapTest : public RotateBarTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(RotateBarSnapTest, ADropNearAFreePegSnapsOntoItAsOneUseOtherwiseTheBarSpringsBack) {
  const SnapCase c = GetParam();
  Stick* target = Peg({0, c.pegRadius});
  SwingTail();
  EXPECT_FALSE(tail_->isMouseDown);
  if (c.snaps) {
    // The bar keeps its length: with the peg at 2.25 or 1.75 the tail still ends at radius 2,
    // pointing at the peg.
    ExpectAt(tail_, {0, 2});
    EXPECT_EQ(tail_->currentStick.Get(), target);
    EXPECT_EQ(events_, (std::vector<std::string>{"ON_ACTIVE_LEVEL", "ON_USE_CONTROL"}));
    // The old peg is checked only after a short wait, as it need not let go in the frame of the
    // drop.
    Play(0.1f);
    EXPECT_EQ(tailPeg_->currentHead.Get(), nullptr);  // the old peg is free again
  } else {
    ExpectAt(tail_, {2, 0});
    EXPECT_EQ(tail_->currentStick.Get(), nullptr);
    EXPECT_TRUE(events_.empty());
  }
  EXPECT_EQ(Body()->Layer(), RotateBar::kRestingLayer);
}

INSTANTIATE_TEST_SUITE_P(Distances, RotateBarSnapTest,
                         ::testing::Values(SnapCase{2, true}, SnapCase{2.25f, true}, SnapCase{1.75f, true},
                                           SnapCase{2.35f, false}, SnapCase{1.65f, false}));

TEST_F(RotateBarTest, ABarLyingAcrossThePathOfTheDropSendsItBack) {
  Peg({0, 2});
  // The box sits halfway up the upright bar while the peg at (0, 2) stays free, so only the
  // obstacle can refuse the drop. The finger is held so that the list of touched bars can be read
  // before the release.
  GameObject* across = Box("Crossbar", {0, 1}, {0.8f, 0.2f}, "bar", true);
  SwingTail(90, false);
  EXPECT_EQ(rotate_->barSprite.Get()->bars.size(), 1u);
  EXPECT_EQ(rotate_->barSprite.Get()->bars[0].Get(), across);
  Release({0, 2});
  ExpectAt(tail_, {2, 0});
  EXPECT_EQ(Uses(), 0);
}

TEST_F(RotateBarTest, APegHoldingAnotherEndIgnoresThisOne) {
  // Turned by 90 degrees, this bar stands from (0, 2) to (0, 4), and its head takes the shared peg
  // before the swing begins.
  auto* other = Spawn("Level/RotateBar", {0, 2}, 90)->GetComponent<RotateBar>();
  Stick* shared = Peg({0, 2});
  Peg({0, 4});
  Step(2);
  ASSERT_EQ(shared->currentHead.Get(), other->head.Get());
  SwingTail();
  Play(0.1f);
  EXPECT_EQ(shared->currentHead.Get(), other->head.Get());
  EXPECT_EQ(tail_->stick.Get(), tailPeg_);  // back on its own peg
  ExpectAt(tail_, {2, 0});
  EXPECT_EQ(Uses(), 0);
}

TEST_F(RotateBarTest, EitherEndCanBeThePivot) {
  Peg({2, 2});
  Step();
  // The head lies at (-2, 0) from the tail; turned by -90 degrees that becomes (0, 2), which puts
  // it on the peg at (2, 2).
  Sweep({2, 0}, {0, 0}, -90);  // the head swings around the tail
  ExpectAt(head_, {2, 2});
  ExpectAt(tail_, {2, 0});
  EXPECT_EQ(rotate_->currentOrigin.Get(), tail_);
  EXPECT_EQ(Uses(), 1);
}

TEST_F(RotateBarTest, ADragStartedOverThePopupDoesNothing) {
  // The free peg matters: without the popup this same swing would snap and count a use.
  Peg({0, 2});
  CoverWithPopup();
  SwingTail();
  ExpectAt(tail_, {2, 0});
  EXPECT_FALSE(rotate_->fakeZone.Get()->ActiveSelf());
  EXPECT_TRUE(events_.empty());
}

struct WalkingCase {
  GameMode mode;
  bool canControlWhileMoving;
  bool turns;
};

class RotateBarWalkingTest : public RotateBarTest, public ::testing::WithParamInterface<WalkingCase> {};

TEST_P(RotateBarWalkingTest, WhileTheCharacterWalksOnlyAllowedBarsTurn) {
  const WalkingCase c = GetParam();
  LevelController::gameMode = c.mode;
  head_->canControlWhileMoving = tail_->canControlWhileMoving = c.canControlWhileMoving;
  Peg({0, 2});
  game_->isMoving = true;
  SwingTail();
  ExpectAt(tail_, c.turns ? Vec2{0, 2} : Vec2{2, 0});
  EXPECT_EQ(Uses(), c.turns ? 1 : 0);
}

// While walking in normal mode the flag on the ends decides; in TimeChase the bar turns even
// without it.
INSTANTIATE_TEST_SUITE_P(Modes, RotateBarWalkingTest,
                         ::testing::Values(WalkingCase{GameMode::Normal, false, false},
                                           WalkingCase{GameMode::Normal, true, true},
                                           WalkingCase{GameMode::TimeChase, false, true}));

TEST_F(RotateBarTest, BeingEatenPlaysTheDissolve) {
  Step();
  rotate_->RunEffectDissolve();
  Step();
  EXPECT_TRUE(rotate_->animator.Get()->IsInState("Dissolve"));
}

}  // namespace
