// The chasing centipede of the timed chase, on its own and in a shipped chase level.
#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "autoplay/SolutionPlayer.h"
#include "character/PathFollower.h"
#include "character/Player.h"
#include "config/GameConfig.h"
#include "hazards/CentipedeBody.h"
#include "hazards/CentipedeCollider.h"
#include "hazards/CentipedeHead.h"
#include "platform/anim/BezierPath.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ShapeRenderer.h"
#include "session/LaunchOptions.h"

namespace {

using engine::GameObject;

// A head on a straight path along y = 0 from x = -6, three segments behind it, and a tagged
// character standing at x = 0.
class CentipedeTest : public level_test::LevelPlayFixture {
 protected:
  // Builds the centipede by hand and ties it together in three ways: each segment names the one
  // ahead as its Leader, each segment but the last names the next as its Follower, and the head
  // lists all segments in order. The tests depend on these links to move, hide and kill it as a
  // whole.
  void SetUp() override {
    LevelPlayFixture::SetUp();
    LevelController::gameMode = GameMode::TimeChase;
    // A static flag, cleared before each test so that the centipede chases unless the test itself
    // sets it.
    GameController::isBonusSeconds = false;
    Make("Config")->AddComponent<GameConfig>();
    hero_ = Box("Hero", {0, 0}, {0.5f, 1}, "player");
    hero_->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    player_ = hero_->AddComponent<Player>();
    auto* path = Make("Track")->AddComponent<engine::BezierPath>();
    // The four points are 4 units apart on one line, so x alone tells how far the head has come.
    path->points = {{-6, 0}, {-2, 0}, {2, 0}, {6, 0}};
    root_ = Make("Centipede");
    GameObject* headObject = Make("Head", root_->transform());
    headObject->transform()->SetPosition({-6, 0, 0});
    headObject->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
    follower_ = headObject->AddComponent<PathFollower>();
    follower_->pathCreators = {path};
    follower_->onlyOnePath = true;
    follower_->endOfPathInstruction = EndOfPathInstruction::Stop;
    follower_->playOnAwake = true;
    headObject->AddComponent<CentipedeCollider>();
    head_ = headObject->AddComponent<CentipedeHead>();
    head_->pathFollower = follower_;
    head_->speedChase = 3;
    head_->speedNormal = 0.5f;
    head_->spriteParts = {headObject->AddComponent<engine::ShapeRenderer>()};
    GameObject* leader = headObject;
    for (int i = 0; i < 3; ++i) {
      GameObject* seg = Make("Segment", root_->transform());
      // Places the segments at x = -7, -8 and -9, one unit apart behind the head at -6, which is
      // the spacing they are expected to keep.
      seg->transform()->SetPosition({-7.f - i, 0, 0});
      seg->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
      seg->AddComponent<CentipedeCollider>();
      auto* body = seg->AddComponent<CentipedeBody>();
      body->Leader = leader;
      body->spriteParts = {seg->AddComponent<engine::ShapeRenderer>()};
      // Links the previous segment to this one. The list is empty for the first segment, which is
      // tied to the head by its Leader alone.
      if (!bodies_.empty()) bodies_.back()->Follower = body;
      bodies_.push_back(body);
      head_->bodyParts.emplace_back(body);
      leader = seg;
    }
  }
  void TearDown() override {
    GameController::isBonusSeconds = false;
    LevelPlayFixture::TearDown();
  }
  float HeadX() const { return head_->transform()->Position().x; }

  GameObject* hero_ = nullptr;
  Player* player_ = nullptr;
  GameObject* root_ = nullptr;
  PathFollower* follower_ = nullptr;
  CentipedeHead* head_ = nullptr;
  std::vector<CentipedeBody*> bodies_;
};

TEST_F(CentipedeTest, ChasesFastSlowsNearTheHeroAndKillsItOnContact) {
  // At speed 3 the head covers about 1.5 units and is near x = -4.5, still too far from the hero
  // to slow down.
  Play(0.5f);
  EXPECT_FLOAT_EQ(follower_->speed, 3);
  // The segments trail their leaders exactly one unit apart.
  for (CentipedeBody* body : bodies_) {
    const engine::Vec3 lead = body->Leader.Get()->transform()->Position();
    EXPECT_NEAR((lead - body->transform()->Position()).Length(), 1.0f, 0.02f);
  }
  // The head needs about 1.33 seconds to go from -6 to -2, so by now, 1.5 seconds in, it has
  // changed to the slow speed.
  Play(1.0f);  // within 2 units of the hero
  EXPECT_LE(-HeadX(), 2.05f);
  EXPECT_FLOAT_EQ(follower_->speed, 0.5f);
  // At 0.5 units a second this adds up to 1.5 units, enough to bring the head from about -1.9 into
  // contact.
  Play(3.0f);
  EXPECT_TRUE(player_->isDead);
  EXPECT_TRUE(game_->isOver);
}

TEST_F(CentipedeTest, BonusSecondsHideTheWholeCentipedeForTheConfiguredTime) {
  // Set before the first frame, so the centipede is hidden from the start of its run.
  GameController::isBonusSeconds = true;
  Step(1);
  EXPECT_FALSE(root_->ActiveSelf());
  Play(4.8f);
  EXPECT_FALSE(root_->ActiveSelf());
  // The head has not moved along the path while hidden, although the follower is set to play on
  // awake.
  EXPECT_NEAR(HeadX(), -6, 1e-3f);
  // Together the two checks put the return between about 4.8 and 5.2 seconds after the start.
  Play(0.4f);
  EXPECT_TRUE(root_->ActiveSelf());
}

TEST_F(CentipedeTest, ASawKillsItOnceFromTheHeadToTheTail) {
  Play(0.2f);
  // The saw is laid on the middle segment, yet the head is expected to die and the fading to begin
  // there. A hit on any part therefore has to reach the head first.
  GameObject* saw = Box("Saw", bodies_[1]->transform()->Position().xy(), {0.3f, 0.3f}, "chainsaw");
  saw->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
  Step(2);
  EXPECT_TRUE(head_->isDie);
  // Read after the death, so the later comparison shows that a dying head no longer follows its
  // path.
  const float stoppedAt = HeadX();
  Play(0.35f);  // the head and the first segment have faded, the tail is still fading
  EXPECT_FALSE(head_->gameObject()->ActiveSelf());
  EXPECT_FALSE(bodies_[0]->gameObject()->ActiveSelf());
  EXPECT_TRUE(bodies_[2]->gameObject()->ActiveSelf());
  Play(0.5f);
  for (CentipedeBody* body : bodies_) EXPECT_FALSE(body->gameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(HeadX(), stoppedAt);
  EXPECT_FALSE(player_->isDead);
}

// "Level Time 1" as shipped: its character waits behind one gate while the centipede comes.
class ChaseLevelTest : public level_test::LevelPlayFixture {
 protected:
  // A failed ASSERT here also keeps the test body from running, so the tests can use the level and
  // the player without checking them again.
  void SetUp() override {
    LevelPlayFixture::SetUp();
    level_ = LaunchOptions::LoadLevelAlone("Level Time 1");
    ASSERT_NE(level_, nullptr);
    for (const auto& object : level_->AllObjects())
      if (Player* p = object->GetComponent<Player>()) player_ = p;
    ASSERT_NE(player_, nullptr);
  }
  // Returns the first object with this name, or null. The level owns the object.
  engine::GameObject* Find(const std::string& name) const {
    for (const auto& object : level_->AllObjects())
      if (object->Name() == name) return object.get();
    return nullptr;
  }
  engine::Scene* level_ = nullptr;
  Player* player_ = nullptr;
};

TEST_F(ChaseLevelTest, OpeningTheGateInTimeOutrunsTheCentipede) {
  EXPECT_EQ(LevelController::gameMode, GameMode::TimeChase);
  Play(1.0f);
  EXPECT_FALSE(player_->isDead);
  engine::Input::InjectTap(SolutionPlayer::PressPoint(Find("Gate Pin 1")));
  // With the second before the tap this makes 5 seconds of play. The next test shows that the same
  // level is lost within 8 seconds when the pin is left alone.
  Play(4.0f);
  EXPECT_TRUE(SolutionPlayer::HasWon(player_));
  EXPECT_FALSE(player_->isDead);
}

TEST_F(ChaseLevelTest, WaitingLetsTheCentipedeCatchTheHero) {
  Play(8.0f);
  EXPECT_TRUE(player_->isDead);
  EXPECT_FALSE(SolutionPlayer::HasWon(player_));
}

}  // namespace
