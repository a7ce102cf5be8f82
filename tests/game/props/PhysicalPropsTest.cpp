/*
 * Plays level props in a running physics scene: a pool that turns into land, springs, lifts,
 * bridges and falling stones. The tests assemble a prop from bodies, colliders and child objects,
 * let game time pass and compare positions and state flags at chosen moments, so many expected
 * values come from speed times elapsed time. Props that gather children or read their fields on
 * start are built inactive and activated last. The hazard fixture supplies the characters, bombs,
 * stones and the game object whose isOver flag ends a level.
 */
#include <cmath>

#include "game/hazards/HazardFixture.h"
#include "hazards/Bridge.h"
#include "hazards/Bridge2.h"
#include "hazards/Elevator.h"
#include "hazards/ElevatorRigidBody.h"
#include "hazards/LockedElevator.h"
#include "hazards/Springs2.h"
#include "hazards/Stone.h"
#include "hazards/StoneWater.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteMask.h"

namespace props_test {
namespace {

using engine::Ref;
using hazards_test::HazardTest;

class PhysicalPropsTest : public HazardTest {
 protected:
  // A collider without a rigidbody, so it stays put. It is 6 wide and 0.4 thick, which puts its
  // upper surface 0.2 above the given y: Floor(-1) carries objects at -0.8.
  engine::GameObject* Floor(float y, float x = 0) {
    engine::GameObject* floor = Make("Floor");
    floor->transform()->SetPosition({x, y, 0});
    floor->AddComponent<engine::BoxCollider2D>()->size = {6, 0.4f};
    return floor;
  }
  float Y(const engine::Component* c) const { return c->transform()->Position().y; }
};

// One pool setup with its expected outcome: how many of the 30 stones lie in the water, whether
// the first of them moves upwards, and whether land must appear.
struct PoolCase {
  int stonesIn;
  bool oneStillRising;
  bool becomesLand;
};

// Runs the pool scene once for each PoolCase.
class PoolTest : public PhysicalPropsTest, public ::testing::WithParamInterface<PoolCase> {};

// 30 stones, 10 may be missing: it takes 21 in the pool, all of them at rest (or sinking).
TEST_P(PoolTest, TurnsIntoLandOnlyWithEnoughRestingStones) {
  engine::GameObject* pool = Make("Pool");
  // Stays inactive until all stones are attached, because the pool collects them by itself: the
  // test leaves listStones alone and later expects 30 entries.
  pool->SetActive(false);
  auto* zone = pool->AddComponent<engine::BoxCollider2D>();
  zone->size = {3, 2};
  zone->isTrigger = true;
  auto* water = pool->AddComponent<StoneWater>();
  engine::GameObject* land = Make("Land");
  // Land and mask start hidden and the fake zone visible. The change flips all three, so each of
  // the later checks can tell whether it happened.
  land->SetActive(false);
  engine::GameObject* fake = Make("Fake Zone");
  engine::GameObject* maskObject = Make("Mask");
  maskObject->SetActive(false);
  maskObject->AddComponent<engine::SpriteMask>()->size = {3, 2};
  water->land = land;
  water->fakeZone = fake;
  water->mask = maskObject;
  std::vector<Ref<engine::Rigidbody2D>> stones;
  for (int i = 0; i < 30; ++i) {
    const bool in = i < GetParam().stonesIn;
    engine::GameObject* stone = Make("Stone", pool->transform());
    stone->SetTag("water stone");
    // Stones in the pool run from -1.3 in steps of 0.09; even the thirtieth, at 1.31, is inside
    // the zone, which reaches from -1.5 to 1.5. The rest start at x = 10 or beyond, far outside.
    stone->transform()->SetPosition({in ? -1.3f + 0.09f * i : 10.f + i, 0, 0});
    auto* rb = stone->AddComponent<engine::Rigidbody2D>();
    // Without gravity the stones are not pulled down, so the upward speed given to the first one
    // is what sets the rising case apart.
    rb->gravityScale = 0;
    if (i == 0 && GetParam().oneStillRising) rb->velocity = {0, 0.5f};
    stone->AddComponent<engine::CircleCollider2D>()->radius = 0.05f;
    stone->AddComponent<engine::ShapeRenderer>();
    stones.emplace_back(rb);
  }
  // Activation comes after all wiring; the 2.2 s that follow give the pool time to count the
  // stones and make its decision.
  pool->SetActive(true);
  StepSeconds(2.2f);
  EXPECT_EQ(static_cast<int>(water->inWaterStone.size()), GetParam().stonesIn);
  EXPECT_EQ(water->listStones.size(), 30u);
  EXPECT_EQ(water->isTurnOnLand, GetParam().becomesLand);
  EXPECT_EQ(land->ActiveSelf(), GetParam().becomesLand);
  EXPECT_EQ(fake->ActiveSelf(), !GetParam().becomesLand);
  EXPECT_EQ(maskObject->ActiveSelf(), GetParam().becomesLand);
  // What follows concerns stones frozen into land, which exist just in the cases that expect it.
  if (!GetParam().becomesLand) return;
  // A stone that became land no longer takes part in physics: its body is static, its collider is
  // off, and its picture is clipped by the pool's mask.
  auto* first = stones.front().Get();
  EXPECT_EQ(first->bodyType, engine::RigidbodyType2D::Static);
  EXPECT_FALSE(first->GetComponent<engine::Collider2D>()->Enabled());
  EXPECT_EQ(first->GetComponent<engine::Renderer>()->ActiveMaskOwner(),
            maskObject->GetComponent<engine::SpriteMask>());

  game->isOver = true;
  Step();
  EXPECT_FALSE(maskObject->ActiveSelf()) << "the frozen stones are hidden once the level is over";
}

// The counts sit on both sides of the limit: 20 is one too few and 21 is just enough. With all 30
// in, a single rising stone still holds the change back.
INSTANTIATE_TEST_SUITE_P(Counts, PoolTest,
                         ::testing::Values(PoolCase{20, false, false}, PoolCase{21, false, true},
                                           PoolCase{30, true, false}));

TEST_F(PhysicalPropsTest, TagAwareSpringThrowsBombsWithTheirOwnForce) {
  engine::GameObject* springObject = Make("Spring");
  springObject->transform()->SetPosition({0, -1, 0});
  springObject->AddComponent<engine::BoxCollider2D>()->size = {6, 0.3f};
  auto* spring = springObject->AddComponent<Springs2>();
  spring->force = {0, 600};
  // The entry for "bomb" replaces the general force, so a bomb gets 300 while the bug, which has
  // no entry, gets 600.
  spring->bumbForceByTags = {{"bomb", {0, 300}}};
  Bomb* bomb = MakeBomb({-2, 0});
  Bug* bug = MakeBug({2, 0});
  bomb->InitTag();
  bomb->RemoveTag("bug");  // only the spring matters here
  // Equal mass and gravity leave the spring's force as the difference between the two throws.
  for (auto* body : {bomb->GetComponent<engine::Rigidbody2D>(), bug->GetComponent<engine::Rigidbody2D>()}) {
    body->gravityScale = 1;
    body->mass = 1;
  }
  // Both bodies fall before they are thrown, and gravity slows them afterwards, so the highest
  // upward speed over all frames is kept instead of the last one.
  float bombTop = -10, bugTop = -10;
  for (int frame = 0; frame < 90; ++frame) {
    Step();
    bombTop = std::max(bombTop, bomb->GetComponent<engine::Rigidbody2D>()->velocity.y);
    bugTop = std::max(bugTop, bug->GetComponent<engine::Rigidbody2D>()->velocity.y);
  }
  // One physics step of force on a 1 kg body: 600 N gives 12 units per second, 300 N gives 6.
  EXPECT_NEAR(bugTop, 12.f, 0.5f);
  // Both values rest on a physics step of 0.02 s: 600 * 0.02 = 12 and 300 * 0.02 = 6. The
  // tolerance leaves room for gravity.
  EXPECT_NEAR(bombTop, 6.f, 0.5f);
}

TEST_F(PhysicalPropsTest, SpringSquashesAndWobblesBackToItsHeight) {
  engine::GameObject* springObject = Make("Spring");
  // A resting height other than 1 shows that the wobble returns to the object's own scale. It
  // swings 0.2 to either side: 0.6 after 0.1 s, 1.0 after 0.2 s, then back to 0.8.
  springObject->transform()->SetLocalScale({1, 0.8f, 1});
  auto* spring = springObject->AddComponent<Springs>();
  Step();
  spring->PlayBumpAnimation();
  StepSeconds(0.1f);
  EXPECT_NEAR(springObject->transform()->LocalScale().y, 0.6f, 0.02f);
  StepSeconds(0.1f);
  EXPECT_NEAR(springObject->transform()->LocalScale().y, 1.0f, 0.02f);
  StepSeconds(0.35f);
  EXPECT_NEAR(springObject->transform()->LocalScale().y, 0.8f, 1e-3f);
}

TEST_F(PhysicalPropsTest, LiftTravelsAtItsSpeedAndWaitsAtEachEnd) {
  engine::GameObject* go = Make("Lift");
  go->SetActive(false);
  auto* lift = go->AddComponent<Elevator>();
  lift->speed = 2;
  lift->yDestination = -4;
  // Four units at speed 2 take 2 s, followed by a wait of 1 s. The lift is therefore at the bottom
  // from 2 s to 3 s and at the top from 5 s to 6 s; the checks fall at 1, 2.5, 3.5, 5.5 and 6.5 s.
  lift->delayEachTurn = 1;
  go->SetActive(true);
  StepSeconds(1.f);
  EXPECT_NEAR(Y(lift), -2.f, 0.05f);
  EXPECT_NEAR(lift->moveTime, 2.f, 1e-3f);
  StepSeconds(1.5f);
  EXPECT_NEAR(Y(lift), -4.f, 1e-3f) << "waiting at the bottom";
  StepSeconds(1.f);  // 1 s wait, then half a second up
  EXPECT_NEAR(Y(lift), -3.f, 0.05f);
  StepSeconds(2.f);
  EXPECT_NEAR(Y(lift), 0.f, 1e-3f) << "waiting at the top";
  StepSeconds(1.f);
  EXPECT_LT(Y(lift), -0.5f) << "and down again";
}

TEST_F(PhysicalPropsTest, LockedLiftStartsOnceItsLockIsGone) {
  // The Ref reads as null once the stone is destroyed, so it can be checked safely after the
  // blast.
  Ref<BigStone> lockStone(MakeStone({4, 0}));
  // A static stone cannot fall or roll away, which leaves the explosion as the event that removes
  // the lock.
  lockStone->GetComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Static;
  engine::GameObject* go = Make("Lift");
  go->SetActive(false);
  auto* lift = go->AddComponent<LockedElevator>();
  lift->speed = 2;
  lift->yDestination = 4;
  lift->isMoveUpFirst = false;
  lift->lockObject = lockStone->gameObject();
  go->SetActive(true);
  StepSeconds(1.f);
  EXPECT_FLOAT_EQ(Y(lift), 0.f);
  EXPECT_FALSE(lift->moved);
  MakeBomb({4, 1}, false, true, 2)->Explode();
  StepSeconds(1.f);
  EXPECT_FALSE(lockStone.Get());
  EXPECT_TRUE(lift->moved);
  // One second at speed 2 gives a height of 2; the tolerance allows for the short time until the
  // lift notices that its lock is gone.
  EXPECT_NEAR(Y(lift), 2.f, 0.1f);
}

TEST_F(PhysicalPropsTest, LiftStopsWhenTheLevelEndsAndNeedsASpeed) {
  engine::GameObject* go = Make("Lift");
  go->SetActive(false);
  auto* lift = go->AddComponent<Elevator>();
  lift->speed = 1;
  lift->yDestination = -4;
  engine::GameObject* still = Make("Still Lift");
  still->SetActive(false);
  // No travel time can be derived from a speed of 0. Such a lift must stay where it is and log a
  // warning.
  still->AddComponent<Elevator>()->speed = 0;
  go->SetActive(true);
  still->SetActive(true);
  StepSeconds(0.5f);
  game->isOver = true;
  // Read right after isOver is set, with no frame in between, so the lift may not move even one
  // frame further.
  const float stopped = Y(lift);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Y(lift), stopped);
  EXPECT_FLOAT_EQ(still->transform()->Position().y, 0.f);
  EXPECT_TRUE(engine::Log::Contains("never arrives", engine::LogLevel::Warning));
}

TEST_F(PhysicalPropsTest, PhysicsLiftShuttlesBetweenItsPointsWaitingAtEach) {
  engine::GameObject* go = MakeBody("Lift", "", {0, 0}, {1, 0.2f});
  go->SetActive(false);
  // A kinematic body moves by its velocity and ignores gravity, so the lift holds its height while
  // it waits.
  go->GetComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
  auto* lift = go->AddComponent<ElevatorRigidBody>();
  lift->startVelocity = {0, 2};
  lift->delayTime = 0.5f;
  // The points are children of the lift and would ride along with it. The check on endPoint makes
  // sure it is held at its world height of 3.
  for (auto [name, y] : {std::pair{"End", 3.f}, std::pair{"Start", 0.f}}) {
    engine::GameObject* point = Make(name, go->transform());
    point->transform()->SetPosition({0, y, 0});
    (y > 0 ? lift->endPoint : lift->startPoint) = point;
  }
  go->SetActive(true);
  StepSeconds(1.4f);
  EXPECT_TRUE(lift->isDelaying);
  // The direction is already reversed while the lift waits.
  EXPECT_FALSE(lift->isMoveToEnd);
  EXPECT_NEAR(lift->endPoint->transform()->Position().y, 3.f, 1e-4f) << "its points stay put";
  const float top = go->transform()->Position().y;
  EXPECT_GT(top, 2.4f);
  // At 2 units per second, passing 2.4 takes at least 1.2 s, so a wait of 0.5 s lasts until 1.7 s
  // or longer, and the lift must still be at the same height now.
  StepSeconds(0.3f);
  EXPECT_NEAR(go->transform()->Position().y, top, 1e-3f);
  // The wait began by 1.4 s and is over by 1.9 s at the latest. That leaves at least 0.4 s of
  // travel, or 0.8 units down, by 2.3 s.
  StepSeconds(0.6f);
  EXPECT_LT(go->transform()->Position().y, top - 0.3f);
}

TEST_F(PhysicalPropsTest, SawCutsTheBridgeAndItsHalvesFall) {
  engine::GameObject* bridgeObject = Make("Bridge");
  auto* box = bridgeObject->AddComponent<engine::BoxCollider2D>();
  box->size = {2, 0.3f};
  box->isTrigger = true;
  auto* bridge = bridgeObject->AddComponent<Bridge>();
  engine::GameObject* halves[2] = {MakeBody("Half1", "", {-0.5f, 0}, {1, 0.2f}),
                                   MakeBody("Half2", "", {0.5f, 0}, {1, 0.2f})};
  // The halves are static, so they hang in place despite their gravity scale; the cut has to
  // release them before they can fall.
  for (auto* half : halves) {
    auto* rb = half->GetComponent<engine::Rigidbody2D>();
    rb->bodyType = engine::RigidbodyType2D::Static;
    rb->gravityScale = 1;
    rb->freezeRotation = false;
  }
  bridge->part1 = halves[0]->GetComponent<engine::Rigidbody2D>();
  bridge->part2 = halves[1]->GetComponent<engine::Rigidbody2D>();
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(halves[0]->transform()->Position().y, 0.f);
  engine::GameObject* saw = Make("Saw");
  saw->SetTag("chainsaw");
  saw->transform()->SetPosition({0, 1, 0});
  saw->AddComponent<engine::CircleCollider2D>()->radius = 0.4f;
  // With a radius of 0.4 the saw now reaches down to -0.2 and overlaps the bridge's trigger, which
  // spans -0.15 to 0.15. At its first height of 1 it would have stayed clear.
  saw->transform()->SetPosition({0, 0.2f, 0});
  Step(2);
  EXPECT_TRUE(bridge->isBreak);
  EXPECT_FALSE(box->Enabled());
  StepSeconds(1.f);
  for (auto* half : halves) EXPECT_LT(half->transform()->Position().y, -1.f) << half->Name();
}

TEST_F(PhysicalPropsTest, BigStoneBreaksThePlankBridgeWhoseHalvesHangFromTheWalls) {
  engine::GameObject* bridgeObject = Make("Bridge2");
  bridgeObject->SetActive(false);
  auto* walkway = bridgeObject->AddComponent<engine::BoxCollider2D>();
  walkway->size = {4, 0.3f};
  auto* bridge = bridgeObject->AddComponent<Bridge2>();
  std::vector<engine::GameObject*> planks;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* plank = Make("Plank", bridgeObject->transform());
    plank->transform()->SetPosition({-1.5f + i, 0, 0});
    auto* rb = plank->AddComponent<engine::Rigidbody2D>();
    rb->bodyType = engine::RigidbodyType2D::Static;
    // Angular drag damps the swinging, so the hanging planks have calmed down when they are
    // measured.
    rb->angularDrag = 2;
    plank->AddComponent<engine::BoxCollider2D>()->size = {0.9f, 0.1f};
    auto* hinge = plank->AddComponent<engine::HingeJoint2D>();
    // Outer planks on the walls, the inner ones on their outer neighbour: two halves.
    hinge->anchor = {i < 2 ? -0.5f : 0.5f, 0};
    if (i == 1) hinge->connectedBody = planks[0]->GetComponent<engine::Rigidbody2D>();
    planks.push_back(plank);
  }
  // Joined after the loop, because the fourth plank does not exist yet when the third is made.
  planks[2]->GetComponent<engine::HingeJoint2D>()->connectedBody = nullptr;
  planks[2]->GetComponent<engine::HingeJoint2D>()->anchor = {0.5f, 0};
  // The third plank hangs on the fourth, the fourth on the right wall.
  planks[2]->GetComponent<engine::HingeJoint2D>()->connectedBody =
      planks[3]->GetComponent<engine::Rigidbody2D>();
  bridgeObject->SetActive(true);
  Step(2);
  // The bridge gathers its planks by itself on activation; without all four the rest of the test
  // would mean nothing.
  ASSERT_EQ(bridge->parts.size(), 4u);
  Player* player = MakePlayer({1.5f, 0.8f});
  player->GetComponent<engine::Rigidbody2D>()->gravityScale = 1;
  StepSeconds(0.5f);
  EXPECT_FALSE(bridge->isBreak) << "the character walks over it";

  MakeStone({-1, 1.5f})->GetComponent<engine::Rigidbody2D>()->gravityScale = 1;
  StepSeconds(0.5f);
  EXPECT_TRUE(bridge->isBreak);
  EXPECT_FALSE(walkway->Enabled());
  StepSeconds(3.f);
  // Each half hangs from its wall: the outer planks' wall ends stay, the inner ones swing below.
  EXPECT_NEAR(planks[0]->transform()->TransformPoint({-0.5f, 0}).x, -2.f, 0.05f);
  // The hinge anchor is converted to world space: the plank's centre at 1.5 plus half a unit is
  // the right wall at 2. The left side mirrors this with -2.
  EXPECT_NEAR(planks[3]->transform()->TransformPoint({0.5f, 0}).x, 2.f, 0.05f);
  EXPECT_LT(planks[1]->transform()->Position().y, -0.4f);
  EXPECT_LT(planks[2]->transform()->Position().y, -0.4f);
}

TEST_F(PhysicalPropsTest, StoneKillsTheCharacterAndTidiesAwayAfterResting) {
  Floor(-1.f);
  Player* player = MakePlayer({3, -0.2f});
  engine::GameObject* hit = MakeBody("Stone", "", {3, 1.5f}, {0.3f, 0.3f});
  hit->GetComponent<engine::Rigidbody2D>()->gravityScale = 1;
  hit->AddComponent<Stone>();
  engine::GameObject* go = MakeBody("Resting", "", {0, 0}, {0.3f, 0.3f});
  go->GetComponent<engine::Rigidbody2D>()->gravityScale = 1;
  engine::GameObject* looks[2] = {Make("A", go->transform()), Make("B", go->transform())};
  auto* stone = go->AddComponent<Stone>();
  for (auto* l : looks) stone->listStoneSprite.emplace_back(l);
  Ref<engine::GameObject> ref(go);
  Step();
  // Exactly one of the two pictures may be active, whichever was picked, so the states are
  // compared with each other.
  EXPECT_NE(looks[0]->ActiveSelf(), looks[1]->ActiveSelf()) << "one picture shown";
  StepSeconds(0.8f);
  EXPECT_TRUE(player->isDead);
  EXPECT_FALSE(stone->isDestroy) << "at rest, but not a second old";
  // About 1.2 s have passed by the end of this wait, beyond the one-second age limit. The flag
  // goes up while the object still exists, and the Ref turns null later.
  StepSeconds(0.4f);
  EXPECT_TRUE(stone->isDestroy);
  StepSeconds(1.1f);
  EXPECT_FALSE(ref.Get());
}

}  // namespace
}  // namespace props_test
