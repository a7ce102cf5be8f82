/*
 * Checks the timed-chase character, which is carried along a path by a PathFollower instead of
 * walking by physics. The player component watches its waypoints and pauses or releases the
 * follower, so most checks read isPausing together with the position. Closed waypoints and death
 * must both hold the ride.
 */
#include "character/PlayerTimeMode.h"

#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "character/BlockWay.h"
#include "character/PathFollower.h"
#include "platform/anim/Animator.h"
#include "platform/anim/BezierPath.h"
#include "platform/engine/Log.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// A chase character riding a straight path from x = -2 to x = 8 at 4 units per second.
class PlayerTimeModeTest : public level_test::LevelPlayFixture {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    // The mode is a static setting, set here before the player component is created and takes its
    // first step.
    LevelController::gameMode = GameMode::TimeChase;
    auto* path = Make("Path")->AddComponent<engine::BezierPath>();
    // End points at -2 and 8 with two control points between them on the same line, so the path is
    // 10 units long and takes 2.5 s at 4 units per second.
    path->points = {{-2, 0}, {1, 0}, {5, 0}, {8, 0}};
    engine::GameObject* g = Make("Runner");
    g->transform()->SetPosition({-2, 0, 0});
    // A kinematic body is not pulled down by gravity, so the follower alone decides the position.
    g->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* animator = g->AddComponent<engine::Animator>();
    animator->controllerName = "Character";
    animator->Rebind();
    follower_ = g->AddComponent<PathFollower>();
    follower_->pathCreators = {path};
    follower_->onlyOnePath = true;
    follower_->endOfPathInstruction = EndOfPathInstruction::Stop;
    follower_->speed = 4;
    player_ = g->AddComponent<PlayerTimeMode>();
    player_->pathFollower = follower_;
  }
  BlockWay* Way(float x, bool blocked) {
    BlockWay* way = Spawn("Level/BlockWay", {x, 0})->GetComponent<BlockWay>();
    // Only blocked ways add a pin, so indices in pins_ count the blocked ways, not all ways.
    if (blocked) pins_.push_back(Box("Pin", {x, 1.5f}, {0.2f, 0.2f}, "bar", true));
    player_->listBlockWay.emplace_back(way);
    return way;
  }
  float X() const { return player_->transform()->Position().x; }

  PathFollower* follower_ = nullptr;
  PlayerTimeMode* player_ = nullptr;
  std::vector<engine::GameObject*> pins_;
};

TEST_F(PlayerTimeModeTest, RidesItsPathOnlyWhileItsWayIsOpenAndWinsAtTheEnd) {
  Way(1, true);
  Way(7, true);
  Play(0.5f);
  EXPECT_TRUE(follower_->isPausing);
  EXPECT_NEAR(X(), -2, 1e-3f);

  pins_[0]->transform()->SetPosition({1, 30, 0});
  Play(0.1f);
  EXPECT_FALSE(follower_->isPausing);
  EXPECT_TRUE(game_->isMoving);
  EXPECT_EQ(player_->GetComponent<engine::Animator>()->CurrentStateName(), "Run");
  // Within reach of the first way the closed second one pauses the ride.
  Play(1);
  EXPECT_TRUE(follower_->isPausing);
  EXPECT_FALSE(game_->isMoving);
  const float stoppedAt = X();
  // Unhindered, 1.1 s at 4 units per second would end near x = 2.4. Stopping between -1.1 and 0
  // shows the pause came within reach of the way at 1.
  EXPECT_GT(stoppedAt, -1.1f);
  EXPECT_LT(stoppedAt, 0);
  Play(1);
  EXPECT_FLOAT_EQ(X(), stoppedAt);

  pins_[1]->transform()->SetPosition({7, 30, 0});
  // From -1.1 at worst, the path's end at 8 is 9.1 units away, about 2.3 s of riding, so 3 s
  // suffice.
  Play(3);
  EXPECT_FALSE(player_->gameObject()->ActiveSelf());
  EXPECT_TRUE(engine::Log::Contains("no win screen", engine::LogLevel::Warning));
}

TEST_F(PlayerTimeModeTest, DeathPausesTheRideAndLoses) {
  Way(1, true);
  // The second way is open, so only the death can pause the ride.
  Way(7, false);
  Play(0.1f);
  pins_[0]->transform()->SetPosition({1, 30, 0});
  Play(0.1f);
  ASSERT_FALSE(follower_->isPausing);
  player_->Die();
  EXPECT_TRUE(follower_->isPausing);
  EXPECT_TRUE(game_->isOver);
  const float x = X();
  Play(1);
  EXPECT_FLOAT_EQ(X(), x);
  EXPECT_EQ(player_->GetComponent<engine::Animator>()->CurrentStateName(), "Die");
}

}  // namespace
