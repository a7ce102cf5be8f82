/*
 * Drives the level character through short simulated scenes and checks its position, animator
 * state, physics body and the game flags. Most tests queue waypoints in walking order, block some
 * with pins, let time run, then lift pins out of the zones and watch the character wait, walk,
 * stop or win. Pins are numbered across all waypoints of a test, so the order of the Way calls
 * decides which index opens which way. Other tests cover climbing, death, invisibility, skins, a
 * change of screen and destroyed waypoints.
 */
#include "character/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelPlayFixture.h"
#include "character/BlockWay.h"
#include "character/MultiMapController.h"
#include "config/GameConfig.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "skins/SkinHelper.h"

namespace {

using engine::GameObject;
using engine::Vec2;

class PlayerTest : public level_test::LevelPlayFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first because Box and Spawn place objects in the scene it prepares.
    // The floor is 1 high and centred at -0.5, so its top lies at y = 0, where the character is
    // spawned.
    LevelPlayFixture::SetUp();
    Box("Floor", {0, -0.5f}, {40, 1});
    player_ = Spawn("Level/Player", {-2, 0})->GetComponent<Player>();
  }
  // A waypoint at ground level; `blockers` tagged "bar" lie in its zone.
  BlockWay* Way(float x, int blockers = 0, bool needToMove = true, bool right = true) {
    BlockWay* way = Spawn("Level/BlockWay", {x, 0})->GetComponent<BlockWay>();
    way->needToMove = needToMove;
    way->isGoToRight = right;
    // Pins 0.2 high are stacked 0.3 apart from y = 1.2, so they do not touch one another and each
    // can be removed alone.
    for (int i = 0; i < blockers; ++i)
      pins_.push_back(
          Box("Pin" + std::to_string(pins_.size()), {x, 1.2f + 0.3f * i}, {0.2f, 0.2f}, "bar", true));
    // The list is the route: the character heads for the ways in the order they were added, not by
    // distance.
    player_->listBlockWay.emplace_back(way);
    return way;
  }
  // Lifts the pin to y = 30, far out of the zone, instead of destroying it, so the pointers in
  // pins_ stay valid.
  void Remove(GameObject* pin) { pin->transform()->SetPosition({pin->transform()->Position().x, 30, 0}); }
  float X() const { return player_->transform()->Position().x; }
  std::string State() const { return player_->GetComponent<engine::Animator>()->CurrentStateName(); }
  // The test level has no win screen, so winning shows up only as this logged warning.
  bool Won() const { return engine::Log::Contains("no win screen", engine::LogLevel::Warning); }

  Player* player_ = nullptr;
  std::vector<GameObject*> pins_;
};

TEST_F(PlayerTest, WaitsWhileABlockerIsInTheZoneAndWalksWhenTheLastOneLeaves) {
  BlockWay* first = Way(1, 2);
  Way(5);
  Play(0.5f);
  EXPECT_FALSE(first->canPass);
  EXPECT_EQ(first->listBar.size(), 2u);
  // One of the two pins remains, and a single blocker is enough to keep the way closed.
  Remove(pins_[0]);
  Play(1);
  EXPECT_FALSE(first->canPass);
  EXPECT_FALSE(game_->isMoving);
  EXPECT_NEAR(X(), -2, 0.05f);
  EXPECT_EQ(State(), "Idle");

  Remove(pins_[1]);
  Play(0.1f);
  EXPECT_TRUE(first->canPass);
  EXPECT_TRUE(game_->isMoving);
  EXPECT_EQ(State(), "Run");
  EXPECT_GT(player_->GetComponent<engine::Rigidbody2D>()->velocity.x, 0.5f);
  EXPECT_FALSE(Won());

  // Long enough to walk the 7 units from x = -2 to the open way at 5. Reaching the last way
  // empties the list, hides the character and wins.
  Play(6);
  EXPECT_TRUE(player_->listBlockWay.empty());
  EXPECT_FALSE(player_->gameObject()->ActiveSelf());
  EXPECT_TRUE(Won());
}

TEST_F(PlayerTest, RaisesEachReachedWayAndFacesLeftWhenWalkingLeft) {
  player_->transform()->SetPosition({4, 0, 0});
  // With isGoToRight false both ways lie to the left of the start at x = 4, so the walk goes 4, 1,
  // -3.
  BlockWay* first = Way(1, 1, true, false);
  BlockWay* last = Way(-3, 0, true, false);
  std::vector<BlockWay*> reached;
  player_->onCompleteBlockWay.Add([&](BlockWay* w) { reached.push_back(w); });
  Play(0.2f);
  Remove(pins_[0]);
  Play(0.2f);
  EXPECT_LT(player_->GetComponent<engine::Rigidbody2D>()->velocity.x, -0.5f);
  // Facing is the sign of the x scale on the skeleton's own transform, not on the character's
  // root.
  EXPECT_LT(player_->GetComponentInChildren<engine::SkeletonAnimation>()->transform()->LocalScale().x, 0);
  Play(8);
  EXPECT_EQ(reached, (std::vector<BlockWay*>{first, last}));
  EXPECT_TRUE(Won());
}

TEST_F(PlayerTest, ALaterWayOpeningEarlyIsTakenOnArrivalWithoutStopping) {
  Way(1, 1);
  BlockWay* second = Way(5, 1);
  Play(0.2f);
  // pins_[1] belongs to the second way, as the first way took index 0. The second way opens, but
  // the character still waits for the first one in the list.
  Remove(pins_[1]);
  Play(1);
  EXPECT_TRUE(second->canPass);
  EXPECT_FALSE(game_->isMoving);
  EXPECT_NEAR(X(), -2, 0.05f);

  Remove(pins_[0]);
  Play(1.5f);
  // The first way has been reached and dropped. The second was already open, so the character is
  // still running instead of pausing between the two.
  EXPECT_EQ(player_->listBlockWay.size(), 1u);
  EXPECT_TRUE(game_->isMoving);
  EXPECT_EQ(State(), "Run");
  Play(5);
  EXPECT_TRUE(Won());
}

TEST_F(PlayerTest, AStopWayHaltsTheCharacterUntilTheFollowingWayOpens) {
  Way(-0.5f, 1, /*needToMove=*/false);
  Way(4, 1);
  Play(0.2f);
  Remove(pins_[0]);
  Play(1);
  // The stop stands within reach, so it counts as reached at once; the next way is closed.
  EXPECT_EQ(player_->listBlockWay.size(), 1u);
  EXPECT_FALSE(game_->isMoving);
  EXPECT_EQ(State(), "Idle");
  EXPECT_NEAR(X(), -2, 0.05f);
  // Friction follows the movement: the body holds its place with the hard material while stopped
  // and gets the frictionless one when it runs again.
  EXPECT_EQ(player_->GetComponent<engine::Rigidbody2D>()->sharedMaterial->name, "HardFriction");

  Remove(pins_[1]);
  Play(0.2f);
  EXPECT_EQ(State(), "Run");
  EXPECT_EQ(player_->GetComponent<engine::Rigidbody2D>()->sharedMaterial->name, "NoFriction");
  Play(6);
  EXPECT_TRUE(Won());
}

TEST_F(PlayerTest, TakesItsWalkingSpeedFromTheConfiguration) {
  // The configuration object has to exist before the first Play, since the character spawned in
  // SetUp takes its speed from it afterwards.
  Make("Config")->AddComponent<GameConfig>()->runSpeed = 2.5f;
  Way(3, 1);
  Play(0.2f);
  Remove(pins_[0]);
  Play(0.1f);
  EXPECT_FLOAT_EQ(player_->runVelocity, 2.5f);
  EXPECT_NEAR(player_->GetComponent<engine::Rigidbody2D>()->velocity.x, 2.5f, 0.01f);
}

TEST_F(PlayerTest, ClimbZoneLowersTheCharacterWithoutGravityAndReleasesIt) {
  // Starts 4 units above the floor, just over the zone at 3.5, so the character gets into the zone
  // at once.
  player_->transform()->SetPosition({-2, 4, 0});
  Spawn("Level/ClimbZone", {-2, 3.5f});
  auto* body = player_->GetComponent<engine::Rigidbody2D>();
  Play(0.3f);
  EXPECT_EQ(player_->moveType, MoveType::CLIMB);
  EXPECT_EQ(State(), "Climb");
  EXPECT_FLOAT_EQ(body->gravityScale, 0);
  // climbVelocity is a positive speed, and the descent is its negative. With gravity scale 0
  // nothing adds to it, hence the tight tolerance.
  EXPECT_NEAR(body->velocity.y, -player_->climbVelocity, 1e-3f);
  Play(4);
  EXPECT_EQ(player_->moveType, MoveType::RUN);
  // No way is listed in this test, so after landing the character returns to Idle and does not set
  // off.
  EXPECT_EQ(State(), "Idle");
  EXPECT_FLOAT_EQ(body->gravityScale, 1);
  EXPECT_NEAR(player_->transform()->Position().y, 0, 0.1f);
}

TEST_F(PlayerTest, DieCountsOnceLosesAndFreesTheDeathEffects) {
  Way(3, 1);
  Play(0.2f);
  player_->Die();
  EXPECT_TRUE(player_->isDead);
  EXPECT_TRUE(game_->isOver);
  EXPECT_EQ(State(), "Die");
  for (const auto& ref : player_->diePS) {
    engine::ParticleSystem* ps = ref.Get();
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->gameObject()->ActiveSelf());
    EXPECT_TRUE(ps->IsPlaying());
    // A null parent shows that the effect was detached from the character.
    EXPECT_EQ(ps->transform()->Parent(), nullptr);
  }
  // A second hazard in the same frame does not lose again.
  game_->isOver = false;
  // isOver was cleared by hand, so it would turn true again if the second call got past the
  // character's own isDead state.
  player_->Die();
  EXPECT_FALSE(game_->isOver);
  // The dead character no longer walks when its way opens.
  Remove(pins_[0]);
  Play(1);
  EXPECT_FALSE(game_->isMoving);
  EXPECT_NEAR(X(), -2, 0.05f);
}

TEST_F(PlayerTest, InvisibilityMovesToLayer15AndPulsesTheTint) {
  Play(0.1f);
  player_->ActiveInvisible();
  EXPECT_EQ(player_->gameObject()->Layer(), Player::kInvisibleLayer);
  auto* skeleton = player_->GetComponentInChildren<engine::SkeletonAnimation>();
  Play(0.5f);
  // Alpha swings between 0.8 and 0.3 and takes 0.5 s each way: low at 0.5 s, high again at 1 s,
  // and somewhere between at 1.25 s.
  EXPECT_NEAR(skeleton->GetAlpha(), 0.3f, 0.03f);
  Play(0.5f);
  EXPECT_NEAR(skeleton->GetAlpha(), 0.8f, 0.03f);
  Play(0.25f);
  const engine::Color c = skeleton->GetColor();
  EXPECT_GT(c.a, 0.3f);
  EXPECT_LT(c.a, 0.8f);
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.g, 1);
}

TEST_F(PlayerTest, WearsTheLastSkinAndFollowsSkinChanges) {
  SkinHelper::SetLastSkin("Pirate");
  Play(0.1f);
  auto* skeleton = player_->GetComponentInChildren<engine::SkeletonAnimation>();
  ASSERT_TRUE(skeleton->IsValid());
  EXPECT_EQ(skeleton->Skeleton()->SkinName(), "Pirate");
  SkinHelper::SetLastSkin("Ninja");
  // Checked without a Play in between: a skin change reaches the skeleton within the SetLastSkin
  // call itself, while the animation state stays as it was.
  EXPECT_EQ(skeleton->Skeleton()->SkinName(), "Ninja");
  EXPECT_EQ(State(), "Idle");
}

TEST_F(PlayerTest, FlipYAndMaterialSwapReachBodyAndCollider) {
  player_->FlipY();
  EXPECT_LT(player_->transform()->LocalScale().y, 0);
  auto hard = engine::PhysicsMaterial2D::Named("HardFriction");
  player_->SetPhysicMaterial(hard);
  EXPECT_EQ(player_->GetComponent<engine::Rigidbody2D>()->sharedMaterial, hard);
  // Body and collider must share the same material object; these compare the handles, not the
  // friction values.
  EXPECT_EQ(player_->GetComponent<engine::Collider2D>()->sharedMaterial, hard);
}

// A level scene cannot name the gameplay screen's camera: without one the main camera moves.
class MultiScreenTest : public PlayerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MultiScreenTest, MovesCharacterAndCameraToTheNextScreen) {
  BlockWay* edge = Way(1, 1);
  Way(12);
  GameObject* start = Make("Start2");
  start->transform()->SetPosition({8, 0, 0});
  GameObject* cam = engine::GameObject::Find("Main Camera");
  const engine::Vec3 camStart = cam->transform()->Position();
  GameObject* camAt = Make("Cam2");
  camAt->transform()->SetPosition({10, 0, -10});
  auto* multi = Make("MultiMap")->AddComponent<MultiMapController>();
  multi->player = player_;
  // The three lists run in parallel: the edge way, the place the character reappears and the
  // camera's new place share one index. Each is used up from its list during the switch.
  multi->switchMapBlock = {edge};
  multi->newPosition = {start};
  multi->newCameraPosition = {camAt};
  // When the camera is left unset the controller must fall back to the main camera. Both variants
  // therefore check the same object.
  if (GetParam()) multi->camera = cam;
  Play(0.2f);
  Remove(pins_[0]);
  // The switch has two stages: after about a second the character is hidden and the edge way is
  // used up, and after another it is back, walking on from x = 8.
  Play(1.1f);
  EXPECT_FALSE(player_->gameObject()->ActiveSelf());
  EXPECT_TRUE(multi->switchMapBlock.empty());
  Play(1.1f);
  EXPECT_TRUE(player_->gameObject()->ActiveSelf());
  EXPECT_NEAR(cam->transform()->Position().x, 10, 1e-3f);
  EXPECT_GT(X(), 8);
  EXPECT_TRUE(multi->newPosition.empty());
  Play(4);
  EXPECT_TRUE(Won());
  engine::Destroy(multi->gameObject());
  // Destroy takes effect with the next step, and only then is the camera put back.
  Step();
  EXPECT_NEAR(cam->transform()->Position().x, camStart.x, 1e-4f)
      << "the next level starts where the camera stood";
  EXPECT_NEAR(cam->transform()->Position().y, camStart.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Camera, MultiScreenTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Named" : "Main"; });

// Ways destroyed with their scene parts are passed over: the character goes on to the next live
// one, or wins when none is left.
class DestroyedWayTest : public PlayerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DestroyedWayTest, ADestroyedWayInTheListIsSkipped) {
  const bool destroyLast = GetParam();
  // The pin holds the character at the start, so the other ways are already destroyed when it
  // begins to walk.
  BlockWay* first = Way(1, 1);
  BlockWay* middle = Way(4);
  BlockWay* last = destroyLast ? nullptr : Way(7);
  engine::Destroy(middle->gameObject());
  // In this variant the ways at 4 and 7 are both gone, so reaching the first one must win
  // directly.
  if (destroyLast) engine::Destroy(Way(7)->gameObject());
  std::vector<BlockWay*> reached;
  player_->onCompleteBlockWay.Add([&](BlockWay* w) { reached.push_back(w); });
  Play(0.2f);
  Remove(pins_[0]);
  Play(8);
  EXPECT_TRUE(Won()) << "the character did not get past the destroyed way";
  EXPECT_TRUE(player_->listBlockWay.empty());
  EXPECT_EQ(reached, destroyLast ? std::vector<BlockWay*>{first} : (std::vector<BlockWay*>{first, last}));
  if (!destroyLast) {
    EXPECT_GT(X(), 5) << "the character stopped short of the last way";
  }
}

INSTANTIATE_TEST_SUITE_P(Which, DestroyedWayTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "LastWays" : "MiddleWay"); });

}  // namespace
