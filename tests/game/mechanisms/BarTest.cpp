/*
 * Exercises the pins that the player pulls out of a level, from the tap on the shaft to the slide,
 * the events and the sound. The fixture spawns pins from the level template and records the
 * control events in order, so a test can tell a tap that counted as a use from one that was
 * refused. Derived fixtures add what can stop a pin: a lock with another pin lying in it, or an
 * obstacle at its head. Most tests tap, let game time run and then compare the pin's position and
 * the recorded events.
 */
#include "mechanisms/Bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LevelPlayFixture.h"
#include "character/BlockWay.h"
#include "character/Player.h"
#include "config/GameConfig.h"
#include "mechanisms/Lock.h"
#include "platform/device/Haptics.h"
#include "platform/engine/Log.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "widgets/BlinkHelper.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class BarTest : public level_test::LevelPlayFixture {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    engine::EventSystem::Current();
    // Both events go into one list, so their order can be checked as well as their number.
    for (const char* name : {BaseControl::ON_ACTIVE_LEVEL, BaseControl::ON_USE_CONTROL})
      EventSystemServiceStatic::AddListener(this, name, "record",
                                            [this, name](const EventArgs&) { events_.push_back(name); });
  }
  // A pin from the template; its ring (the pull end) is at `at`, the pull runs along −right.
  Bar* Pin(Vec2 at, float rotation = 0, float range = 4) {
    Bar* bar = Spawn("Level/Bar", at, rotation)->GetComponent<Bar>();
    bar->rangeX = bar->rangeMinusX = bar->rangeY = bar->rangeMinusY = range;
    return bar;
  }
  // A point on the shaft, `along` units from the ring.
  static Vec2 OnShaft(Bar* bar, float along = 1.5f) {
    // Reads the current position, so the point follows a pin that has already moved.
    Vec3 p = bar->transform()->Position();
    return Vec2{p.x, p.y} + bar->Right() * along;
  }
  static Vec2 Pos(Bar* bar) {
    Vec3 p = bar->transform()->Position();
    return {p.x, p.y};
  }
  int Uses() const {
    return static_cast<int>(std::count(events_.begin(), events_.end(), BaseControl::ON_USE_CONTROL));
  }
  static bool Blinking(Bar* bar) { return bar->GetComponent<BlinkHelper>()->IsBlinking(); }

  std::vector<std::string> events_;
};

class BarDirectionTest : public BarTest, public ::testing::WithParamInterface<float> {};

TEST_P(BarDirectionTest, ATapSlidesThePinAgainstItsAxisAtBarSpeedUntilItLeavesItsTravelBox) {
  // The speed is set explicitly because the distances below are worked out from it.
  Make("Config")->AddComponent<GameConfig>()->barSpeed = 6;
  Bar* bar = Pin({0, 0}, GetParam(), 2);
  Step();
  const Vec2 pull = -bar->Right();
  Tap(OnShaft(bar));
  EXPECT_TRUE(bar->IsStartedMove());
  const Vec2 before = Pos(bar);
  // A quarter of a second at 6 units per second makes 1.5 units along the pull.
  Play(0.25f);
  const Vec2 moved = Pos(bar) - before;
  EXPECT_NEAR(moved.x, pull.x * 1.5f, 1e-3f);
  EXPECT_NEAR(moved.y, pull.y * 1.5f, 1e-3f);

  Play(1);
  EXPECT_FALSE(bar->IsStartedMove());
  const Vec2 end = Pos(bar);
  // It stops on the first frame past the box, in whichever world axis the pull leaves it.
  const float out = std::max(std::abs(end.x), std::abs(end.y));
  EXPECT_GT(out, 2);
  // The stop is checked once per frame, so the pin may overshoot by one frame's travel: 6 / 60 =
  // 0.1 units.
  EXPECT_LT(out, 2 + 6.f / 60.f + 1e-3f);
  Play(0.5f);
  EXPECT_NEAR(Pos(bar).x, end.x, 1e-4f);
  EXPECT_NEAR(Pos(bar).y, end.y, 1e-4f);
}

// At -45 degrees the pin has to travel about 2.83 units before x and y reach the limit of 2
// together, so the box is tested per axis and not by distance travelled.
INSTANTIATE_TEST_SUITE_P(Rotations, BarDirectionTest, ::testing::Values(0.f, 90.f, 180.f, -45.f));

TEST_F(BarTest, AUseBroadcastsActiveLevelThenUseControlAndRaisesOnUse) {
  Bar* bar = Pin({0, 0});
  std::vector<BaseControl*> used;
  bar->onUse.Add([&](BaseControl* c) { used.push_back(c); });
  engine::Haptics::SetEnabled(true);
  // The pulse counter may already hold earlier pulses, so the test compares against its value
  // before the tap.
  const uint64_t pulses = engine::Haptics::PulseCount();
  Tap(OnShaft(bar));
  EXPECT_EQ(events_, (std::vector<std::string>{"ON_ACTIVE_LEVEL", "ON_USE_CONTROL"}));
  EXPECT_EQ(used, (std::vector<BaseControl*>{bar}));
  EXPECT_EQ(engine::Haptics::PulseCount(), pulses + 1);
}

TEST_F(BarTest, APressOverTheInterfaceDoesNothing) {
  Bar* bar = Pin({0, 0});
  GameObject* canvas = Make("Canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* panel = Make("Popup", canvas->transform());
  // Covers the whole screen, so the tap on the shaft lands on the popup first and neither moves
  // the pin nor sends an event.
  panel->AddComponent<engine::RectTransform>()->sizeDelta = {1080, 1920};
  panel->AddComponent<engine::Image>();
  Step();
  Tap(OnShaft(bar));
  Play(0.5f);
  EXPECT_FALSE(bar->IsStartedMove());
  EXPECT_NEAR(Pos(bar).x, 0, 1e-5f);
  EXPECT_TRUE(events_.empty());
}

TEST_F(BarTest, ThePictureSurfaceBesideTheShaftPullsTheBar) {
  Bar* bar = Pin({0, 0});
  Tap(OnShaft(bar) + Vec2{0, 0.3f});  // on the wider touch area only
  EXPECT_TRUE(bar->IsStartedMove());
  EXPECT_EQ(Uses(), 1);
}

// A horizontal pin whose lock (at 2 units along it) has a vertical pin lying across it.
class LockTest : public BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    held_ = Pin({0, 0});
    GameObject* lock = Spawn("Level/Lock", {2, 0});
    // Parented with its world position kept, so the lock stays at (2, 0) now and travels with the
    // pin later.
    lock->transform()->SetParent(held_->transform(), true);
    lock_ = lock->GetComponent<Lock>();
    // Turned by 90 degrees, this pin has its ring at (2, -1) and its shaft running upwards through
    // the lock at (2, 0). Its own pull goes down, out of the lock.
    lying_ = Pin({2, -1}, 90);
    // The lock finds the pin lying in it through contact, which takes some frames.
    Play(0.1f);
  }
  Bar* held_ = nullptr;
  Bar* lying_ = nullptr;
  Lock* lock_ = nullptr;
};

TEST_F(LockTest, ABarLyingInTheLockHoldsTheBarAndBlinksUntilItSlidesAway) {
  EXPECT_EQ(held_->barLock.Get(), lock_);
  EXPECT_EQ(lock_->collisionBar.Get(), lying_);
  EXPECT_TRUE(held_->isLimited);
  EXPECT_FLOAT_EQ(held_->currentLimitX, Bar::kLockedLimit);

  Tap(OnShaft(held_, 1));
  Play(0.3f);
  EXPECT_FALSE(held_->IsStartedMove());
  EXPECT_NEAR(Pos(held_).x, 0, 1e-5f);
  EXPECT_TRUE(Blinking(lying_));
  EXPECT_EQ(Uses(), 1);  // the tap was a use even though the lock held

  // 2.5 units along the shaft is (2, 1.5), well clear of the lock, so the tap reaches the lying
  // pin and not the held one.
  Tap(OnShaft(lying_, 2.5f));
  Play(1.2f);
  EXPECT_EQ(lock_->collisionBar.Get(), nullptr);
  EXPECT_FALSE(held_->isLimited);

  // The lock is a child of the held pin, and a tap on it pulls that pin.
  Tap({2, 0});  // on the lock itself
  Play(0.3f);
  EXPECT_LT(Pos(held_).x, -1);
}

TEST_F(LockTest, InTheTurnLimitedModeALockedBarStillCostsAMove) {
  LevelController::gameMode = GameMode::TurnBase;
  // The pin does not move, yet the use event is still sent. An obstacle ahead in the same mode is
  // handled differently: there the pull is refused without an event.
  Tap(OnShaft(held_, 1));
  Play(0.2f);
  EXPECT_EQ(Uses(), 1);
  EXPECT_NEAR(Pos(held_).x, 0, 1e-5f);
}

// A pin whose head touches a blocking object lying across its pull path.
class JammedTest : public BarTest, public ::testing::WithParamInterface<GameMode> {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    // Set before the pin is spawned, so the pin is in the tested mode from its first frame.
    LevelController::gameMode = GetParam();
    jammed_ = Pin({0, 0});
    obstacle_ = Box("Crossbar", {-0.3f, 0}, {0.5f, 0.5f}, "bar", true);
    blink_ = obstacle_->AddComponent<BlinkHelper>();
    Play(0.1f);
  }
  Bar* jammed_ = nullptr;
  GameObject* obstacle_ = nullptr;
  BlinkHelper* blink_ = nullptr;
};

TEST_P(JammedTest, AJammedPinRecoilsInTheNormalModeAndStaysInTheOthers) {
  EXPECT_TRUE(jammed_->isHeadLocked);
  EXPECT_TRUE(blink_->IsBlinking());  // the contact itself blinks the obstacle
  // Waits out the blink caused by the contact, so the tap starts from a settled state.
  Play(1.3f);
  ASSERT_FALSE(blink_->IsBlinking());
  Tap(OnShaft(jammed_));
  Play(0.5f);
  EXPECT_FALSE(jammed_->IsStartedMove());
  EXPECT_EQ(Uses(), 1);
  if (GetParam() == GameMode::Normal) {
    // The recoil goes to positive x, away from the obstacle, and adds up: a second tap moves the
    // pin by the same distance again.
    EXPECT_NEAR(Pos(jammed_).x, Bar::kRecoilDistance, 1e-3f);
    Tap(OnShaft(jammed_));
    Play(0.5f);
    EXPECT_NEAR(Pos(jammed_).x, 2 * Bar::kRecoilDistance, 1e-3f);
  } else {
    // In the other mode the pin creeps less than 0.2 units towards the obstacle and then stays
    // there instead of springing back.
    const float x = Pos(jammed_).x;
    EXPECT_LT(x, 0);
    EXPECT_GT(x, -0.2f);
    Play(0.5f);
    EXPECT_FLOAT_EQ(Pos(jammed_).x, x);
  }
  // Once the obstacle is gone the head is free and the pin slides.
  obstacle_->transform()->SetPosition({-0.3f, 30, 0});
  // The head lock is released only once the lost contact has been noticed, so some frames must
  // pass before the next tap.
  Play(0.1f);
  EXPECT_FALSE(jammed_->isHeadLocked);
  Tap(OnShaft(jammed_));
  Play(0.3f);
  EXPECT_LT(Pos(jammed_).x, -1);
}

INSTANTIATE_TEST_SUITE_P(Modes, JammedTest, ::testing::Values(GameMode::Normal, GameMode::TimeChase));

TEST_F(BarTest, TheEndOfTheLevelStopsASlideAndItsSoundAtOnce) {
  Bar* bar = Pin({0, 0});
  Tap(OnShaft(bar));
  ASSERT_TRUE(bar->IsStartedMove());
  auto* source = bar->GetComponent<engine::AudioSource>();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(source->loop);
  // One frame after the end of the level both the slide and its looping sound must have stopped,
  // and a later tap must not start them again.
  game_->isOver = true;
  Step();
  const float x = Pos(bar).x;
  EXPECT_FALSE(bar->IsStartedMove());
  EXPECT_FALSE(source->IsPlaying());
  Play(0.5f);
  EXPECT_FLOAT_EQ(Pos(bar).x, x);
  Tap(OnShaft(bar));
  Play(0.2f);
  EXPECT_FLOAT_EQ(Pos(bar).x, x);
}

TEST_F(BarTest, WhileTheCharacterWalksOnlyPinsAllowedToMoveDoSo) {
  Bar* still = Pin({0, 2});
  Bar* free = Pin({0, -2});
  free->canMoveWhilePlayerMoving = true;
  game_->isMoving = true;
  Tap(OnShaft(still));
  Tap(OnShaft(free));
  Play(0.3f);
  // Both taps count as uses, including the one on the pin that is not allowed to move.
  EXPECT_EQ(Uses(), 2);
  EXPECT_NEAR(Pos(still).x, 0, 1e-5f);
  EXPECT_FALSE(still->IsStartedMove());
  EXPECT_LT(Pos(free).x, -1);
}

TEST_F(BarTest, InTheTurnLimitedModeAnObstacleAheadRefusesThePullWithoutCostingAMove) {
  LevelController::gameMode = GameMode::TurnBase;
  Bar* blocked = Pin({0, 2});
  // The wall stands ahead of the ring without touching it, so the refusal comes from looking along
  // the pull path and not from a head contact as in the jammed case.
  GameObject* wall = Box("Wall", {-0.7f, 2}, {0.2f, 1});
  wall->SetLayer(9);
  auto* blink = wall->AddComponent<BlinkHelper>();
  Bar* open = Pin({0, -2});
  Tap(OnShaft(blocked));
  Play(0.2f);
  EXPECT_EQ(Uses(), 0);
  EXPECT_FALSE(blocked->IsStartedMove());
  EXPECT_NEAR(Pos(blocked).x, 0, 1e-5f);
  EXPECT_TRUE(engine::Log::Contains("Hit: Wall"));
  EXPECT_TRUE(blink->IsBlinking());
  // The second pin has a free path in the same mode, which shows that the refusal above was due to
  // the wall.
  Tap(OnShaft(open));
  EXPECT_EQ(Uses(), 1);
  EXPECT_TRUE(open->IsStartedMove());
}

// Describes the line through a pin at `at` with the given rotation: the y expected at x = byX, and
// the x expected at y = byY.
struct AxisCase {
  float rotation;
  Vec2 at;
  float byX, expectedY;
  float byY, expectedX;
};

class BarAxisTest : public BarTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(BarAxisTest, AxisLineLookups) {
  const AxisCase c = GetParam();
  Bar* bar = Pin(c.at, c.rotation);
  EXPECT_NEAR(bar->GetNewPosByX(c.byX), c.expectedY, 1e-4f);
  EXPECT_NEAR(bar->GetNewPosByY(c.byY), c.expectedX, 1e-4f);
}

// At 45 degrees through (1, 1) the line is y = x, so x = 3 gives 3. At 135 degrees through (0, 2)
// it is y = 2 - x, so x = 1 gives 1 and y = 0 gives x = 2. Where the line runs parallel and never
// reaches the value asked for, the answer is 0.
INSTANTIATE_TEST_SUITE_P(Cases, BarAxisTest,
                         ::testing::Values(AxisCase{0, {1, 1}, 5, 1, 4, 0},   // never reaches another y
                                           AxisCase{90, {1, 1}, 5, 0, 4, 1},  // never reaches another x
                                           AxisCase{45, {1, 1}, 3, 3, -2, -2},
                                           AxisCase{135, {0, 2}, 1, 1, 0, 2}));

TEST_F(BarTest, PullingThePinOutOfTheWayLetsTheCharacterWalkToTheWin) {
  Box("Floor", {0, -0.5f}, {40, 1});
  auto* player = Spawn("Level/Player", {-2, 0})->GetComponent<Player>();
  auto* way = Spawn("Level/BlockWay", {1, 0})->GetComponent<BlockWay>();
  auto* last = Spawn("Level/BlockWay", {5, 0})->GetComponent<BlockWay>();
  player->listBlockWay = {way, last};
  Bar* pin = Pin({0.6f, 1.7f}, 0, 3);  // lies across the way's zone, above the character's head
  Play(0.2f);
  EXPECT_FALSE(way->canPass);
  // Gives the character ample time to set off, so standing still here means that the blocked way
  // is holding it back.
  Play(2);
  EXPECT_FALSE(game_->isMoving);
  // The tap lands at (3.4, 1.7), on the part of the shaft beyond the way's zone.
  Tap(OnShaft(pin, 2.8f));
  Play(1);
  EXPECT_TRUE(way->canPass);
  EXPECT_EQ(events_.front(), "ON_ACTIVE_LEVEL");
  Play(6);
  // Reaching the last way ends the walk: the character is switched off, and the level asks for a
  // win screen that this scene does not have, hence the warning.
  EXPECT_FALSE(player->gameObject()->ActiveSelf());
  EXPECT_TRUE(engine::Log::Contains("no win screen", engine::LogLevel::Warning));
}

}  // namespace
