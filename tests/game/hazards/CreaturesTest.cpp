/*
 * Runs creatures and falling drops frame by frame in an otherwise empty level and checks who dies,
 * who moves and what is removed. The fixture builds hedgehogs, trigger zones, drops and floors;
 * the tests set fields, run 60 steps per second and then read positions and flags. Distances,
 * speeds and step times are chosen together, so changing a size or velocity can move a contact out
 * of the stepped window. Objects expected to disappear are held through Ref, which reads as null
 * once they are gone.
 */
#include "HazardFixture.h"
#include "character/MoveByPart.h"
#include "hazards/Bat.h"
#include "hazards/BugPatrol.h"
#include "hazards/ChainSaw.h"
#include "hazards/Hedgehog.h"
#include "hazards/HedgehogHorn.h"
#include "hazards/HedgehogPatrol.h"
#include "hazards/Laser.h"
#include "hazards/Rosin.h"
#include "hazards/RosinHolder.h"
#include "hazards/Trap.h"

namespace hazards_test {
namespace {

using engine::Ref;

class CreaturesTest : public HazardTest {
 protected:
  // A hedgehog body with quills pointing up, left and right (local y axes), each a small trigger.
  Hedgehog* MakeHedgehog(engine::Vec2 at, bool patrol = false) {
    engine::GameObject* go = MakeBody("Hedgehog", "hedgehog", at, {0.6f, 0.4f});
    // Kept inactive until the quills are attached, so the hedgehog wakes with its children in
    // place and can collect them into horns.
    go->SetActive(false);
    Hedgehog* hedgehog = patrol ? go->AddComponent<HedgehogPatrol>() : go->AddComponent<Hedgehog>();
    // Rotation and offset share the same turn, so a quill's Up points away from the body. For 90
    // the offset (0, 0.35) becomes (-0.35, 0) and Up is (-1, 0). With a length of 0.2 the tip ends
    // 0.45 from the centre, past the body's side at 0.3 and its top at 0.2. Several tests rely on
    // that reach.
    for (float turn : {0.f, 90.f, -90.f}) {
      engine::GameObject* quill = Make("Quill", go->transform());
      quill->SetTag("hedgehog");
      quill->transform()->SetLocalRotation(turn);
      quill->transform()->SetLocalPosition(engine::Vec3{engine::Vec2{0, 0.35f}.Rotated(turn), 0});
      quill->AddComponent<engine::BoxCollider2D>()->size = {0.08f, 0.2f};
      quill->AddComponent<HedgehogHorn>();
    }
    go->SetActive(true);
    return hedgehog;
  }
  engine::GameObject* MakeTrigger(const std::string& name, const std::string& tag, engine::Vec2 at,
                                  engine::Vec2 size) {
    engine::GameObject* go = Make(name);
    go->SetTag(tag);
    go->transform()->SetPosition({at, 0});
    auto* zone = go->AddComponent<engine::BoxCollider2D>();
    zone->size = size;
    zone->isTrigger = true;
    return go;
  }
  Rosin* MakeDrop(engine::Vec2 at, engine::Transform* parent = nullptr) {
    engine::GameObject* go = Make("Drop", parent);
    go->SetTag("rosin");
    go->transform()->SetPosition({at, 0});
    // Kinematic, so gravity leaves the drop hanging until it is released.
    go->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    go->AddComponent<engine::CircleCollider2D>()->radius = 0.15f;
    return go->AddComponent<Rosin>();
  }
  engine::GameObject* MakeFloor(float y) {
    engine::GameObject* floor = Make("Floor");
    floor->transform()->SetPosition({0, y, 0});
    // The upper surface lies 0.2 above y. The floor ends at x -20 and 20, so a drop placed further
    // out falls past it.
    floor->AddComponent<engine::BoxCollider2D>()->size = {40, 0.4f};
    return floor;
  }
};

// The order matters: DeviceName uses the value as an index into its table.
enum class Device { RangeBomb, Laser, Trap, Saw, OtherBug, FallingDrop };

class BugKilledBy : public CreaturesTest, public ::testing::WithParamInterface<Device> {
 protected:
  // Places the device so that it reaches a bug standing at the origin.
  void Place(Device device) {
    // Contact is arranged for a bug of 0.4 by 0.3 centred on the origin. The bomb at 1.2 lies
    // inside its range of 2. The second bug starts at x 0.1 and overlaps the first, which ends at
    // 0.2. The drop's underside at 0.30 has 0.15 to fall to the bug's back.
    switch (device) {
      case Device::RangeBomb:
        MakeBomb({1.2f, 0}, false, true, 2)->Explode();
        break;
      case Device::Laser: {
        engine::GameObject* laser = Make("Laser");
        laser->transform()->SetPosition({-3, 0, 0});
        laser->AddComponent<Laser>();
        break;
      }
      case Device::Trap:
        MakeTrigger("Trap", "", {0, 0}, {1, 1})->AddComponent<Trap>();
        break;
      case Device::Saw:
        MakeTrigger("Saw", "chainsaw", {0.2f, 0}, {0.6f, 0.6f})->AddComponent<ChainSaw>()->isMovingBar =
            false;
        break;
      case Device::OtherBug:
        MakeBug({0.3f, 0});
        break;
      case Device::FallingDrop:
        MakeDrop({0, 0.45f})->Active();
        break;
    }
  }
};

TEST_P(BugKilledBy, DiesAndIsRemoved) {
  Bug* bug = MakeBug({0, 0});
  Ref<engine::GameObject> body(bug->gameObject());
  Place(GetParam());
  // Long enough for the drop to land, yet short enough that the dead bug still exists and can be
  // read through its plain pointer.
  StepSeconds(0.3f);
  EXPECT_TRUE(bug->isDie);
  EXPECT_FALSE(bug->GetComponent<engine::Collider2D>()->Enabled()) << "a dead bug touches nothing";
  StepSeconds(1.f);
  EXPECT_FALSE(body.Get()) << "removed once its death is over";
}

std::string DeviceName(const ::testing::TestParamInfo<Device>& info) {
  // Keep in step with Device. GoogleTest also needs these names to be unique and free of spaces
  // and punctuation.
  static const char* names[] = {"RangeBomb", "Laser", "Trap", "Saw", "OtherBug", "FallingDrop"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Devices, BugKilledBy,
                         ::testing::Values(Device::RangeBomb, Device::Laser, Device::Trap, Device::Saw,
                                           Device::OtherBug, Device::FallingDrop),
                         DeviceName);

TEST_F(CreaturesTest, BugKillsTheCharacterItWalksInto) {
  // The character's near side is at 1.2 and the bug's front at 0.2, so at 2 units per second they
  // meet after about half a second.
  Player* player = MakePlayer({1.5f, 0});
  Bug* bug = MakeBug({0, 0});
  bug->velocity = {2, 0};
  StepSeconds(1.f);
  EXPECT_TRUE(player->isDead);
  EXPECT_TRUE(game->isOver);
  EXPECT_FALSE(bug->isDie);
}

TEST_F(CreaturesTest, BugHeldByABarWalksOnASecondAfterItGoesOnlyIfItCanMove) {
  for (bool canMoving : {false, true}) {
    SCOPED_TRACE(canMoving ? "canMoving" : "stays");
    // The first pass leaves its bug and bar in the scene, so the second runs 20 units away from
    // them.
    const float x = canMoving ? 20.f : 0.f;
    Bug* bug = MakeBug({x, 0});
    bug->canMoving = canMoving;
    bug->velocity = {2, 0};
    engine::GameObject* bar = MakeBar({x + 1, 0});
    // The bar's near face is at x + 0.85 and the bug's front is 0.2 ahead of its centre, so the
    // bug is stopped around x + 0.65. Both variants walk this far; canMoving shows its effect once
    // the bar has gone.
    StepSeconds(1.f);
    ASSERT_EQ(bug->listBlock.size(), 1u);
    const float held = bug->transform()->Position().x;
    EXPECT_LT(held, x + 0.9f);

    // At y 6 the bar, 2 high, has its lower end at 5 and no longer touches the bug.
    bar->transform()->SetPosition({x + 1, 6, 0});
    StepSeconds(0.8f);
    EXPECT_TRUE(bug->listBlock.empty());
    const float waited = bug->transform()->Position().x;
    EXPECT_NEAR(waited, held, 0.05f) << "still for a second";
    // Now 1.4 s after the release. A bug that set off after one second has walked 0.4 s at 2 units
    // per second, about 0.8, well over the 0.3 asked for.
    StepSeconds(0.6f);
    EXPECT_EQ(bug->transform()->Position().x > waited + 0.3f, canMoving);
  }
}

TEST_F(CreaturesTest, PatrollingBugWaitsAtEachEndThenWalksBack) {
  engine::GameObject* go = MakeBody("Patrol", "bug", {0, 0}, {0.4f, 0.3f});
  // Switched off while the patrol fields are filled in, so BugPatrol wakes with its end point and
  // delay set.
  go->SetActive(false);
  auto* bug = go->AddComponent<BugPatrol>();
  bug->velocity = {2, 0};
  bug->endPosition = {2, 0};
  bug->delay = 1.5f;
  go->SetActive(true);
  StepSeconds(1.1f);
  const float atEnd = bug->transform()->Position().x;
  EXPECT_GT(atEnd, 1.5f);
  EXPECT_FALSE(bug->isGoToEnd);
  // This reaches 2.1 s. Even getting to x 1.5 takes 0.75 s, and with the delay of 1.5 s the bug
  // cannot leave before 2.25 s.
  StepSeconds(1.f);
  EXPECT_NEAR(bug->transform()->Position().x, atEnd, 0.02f) << "waiting at the end";
  StepSeconds(0.6f);
  EXPECT_LT(bug->transform()->Position().x, atEnd - 0.5f) << "walking back";
  EXPECT_EQ(bug->lastVelocity, (engine::Vec2{-2, 0}));
  StepSeconds(1.f);
  EXPECT_TRUE(bug->isGoToEnd) << "turned at its start";
}

TEST_F(CreaturesTest, BatCatchesTheCharacterAndHoversWhereItCaughtIt) {
  Player* player = MakePlayer({2, 0});
  engine::GameObject* go = MakeBody("Bat", "bug", {0, 0}, {0.4f, 0.3f});
  go->SetActive(false);
  auto* bat = go->AddComponent<Bat>();
  // The path begins as a child of the bat, so its points would travel with the bat if it stayed
  // there.
  engine::GameObject* path = Make("Path", go->transform());
  auto* mover = path->AddComponent<MoveByPart>();
  mover->rigidbody2D = go->GetComponent<engine::Rigidbody2D>();
  mover->speed = 3;
  mover->distanceThreshold = 0.1f;
  // The route runs to x 4, straight through the character at x 2. The boxes touch when the bat
  // reaches about 1.5, half a second into the flight at speed 3.
  for (float x : {0.f, 4.f}) {
    engine::GameObject* point = Make("Point", path->transform());
    point->transform()->SetPosition({x, 0, 0});
    mover->destinations.emplace_back(point);
  }
  bat->moveByPart = mover;
  go->SetActive(true);
  StepSeconds(1.f);
  EXPECT_TRUE(player->isDead);
  EXPECT_EQ(path->transform()->Parent(), nullptr) << "its waypoints stay behind";
  EXPECT_TRUE(mover->isPause);
  EXPECT_TRUE(go->GetComponent<engine::Rigidbody2D>()->IsKinematic());
  const float caught = go->transform()->Position().x;
  // A bat still flying at speed 3 would cover 1.5 units in this time.
  StepSeconds(0.5f);
  EXPECT_NEAR(go->transform()->Position().x, caught, 1e-3f);
}

TEST_F(CreaturesTest, HedgehogKilledByABombShootsItsQuillsOutward) {
  Hedgehog* hedgehog = MakeHedgehog({0, 0});
  Step(2);
  ASSERT_EQ(hedgehog->horns.size(), 3u);
  // Copied before the blast, because the horns list goes with the hedgehog while the quills live
  // on.
  std::vector<Ref<HedgehogHorn>> quills(hedgehog->horns.begin(), hedgehog->horns.end());
  Ref<engine::GameObject> body(hedgehog->gameObject());
  // Placed below, on the side without a quill, and 1.2 away with a range of 2.
  MakeBomb({0, -1.2f}, false, true, 2)->Explode();
  Step();
  EXPECT_FALSE(body.Get());
  for (const auto& ref : quills) {
    HedgehogHorn* quill = ref.Get();
    ASSERT_TRUE(quill);
    EXPECT_TRUE(quill->isActive);
    EXPECT_EQ(quill->transform()->Parent(), nullptr);
    EXPECT_FALSE(quill->GetComponent<engine::Collider2D>()->isTrigger);
    // MakeHedgehog gives the quills no Rigidbody2D, so a body found here was added by the code
    // under test.
    auto* rb = quill->GetComponent<engine::Rigidbody2D>();
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->bodyType, engine::RigidbodyType2D::Dynamic);
    // Out along the quill's own axis at 20 units per second.
    const engine::Vec2 out = quill->transform()->Up();
    EXPECT_NEAR(engine::Vec2::Dot(rb->velocity, out), 20.f, 1.f);
  }
}

TEST_F(CreaturesTest, FlyingQuillKillsAnotherHedgehogButNeverItsOwner) {
  Hedgehog* shooter = MakeHedgehog({0, 0});
  Hedgehog* target = MakeHedgehog({3, 0});
  Ref<engine::GameObject> targetBody(target->gameObject());
  // Before the hedgehog has started (a level loaded mid-frame meets physics first).
  HedgehogHorn* own = shooter->GetComponentInChildren<HedgehogHorn>();
  own->CheckCollision(shooter->gameObject());
  EXPECT_FALSE(shooter->gameObject()->IsDestroyPending()) << "its own quill never kills it";
  Step(2);

  // The right-hand quill's tip starts at 0.45 and the target's body begins at 2.7. At 20 units per
  // second that takes little more than 0.1 s.
  shooter->OnDie();
  StepSeconds(0.4f);
  EXPECT_FALSE(targetBody.Get()) << "the right-hand quill flew into the other hedgehog";
}

TEST_F(CreaturesTest, AttachedQuillsHurtTheCharacterAndBlowUpBombsWithTheirHedgehog) {
  // The character's near side is at 0.4, within the quill's reach of 0.45 but clear of the body,
  // which ends at 0.3. The kill must therefore come from the quill.
  Player* player = MakePlayer({0.7f, 0.f});
  MakeHedgehog({0, 0});
  Step(3);
  EXPECT_TRUE(player->isDead) << "the side quill pricks";

  Hedgehog* other = MakeHedgehog({10, 0});
  Ref<engine::GameObject> otherBody(other->gameObject());
  Ref<Bomb> bomb(MakeBomb({10, 1.1f}));
  // MakeBomb turns gravity off, so the bomb needs this push. Its underside at 0.8 meets the upper
  // quill's tip at 0.45 after about 0.12 s.
  bomb->GetComponent<engine::Rigidbody2D>()->velocity = {0, -3};
  StepSeconds(0.5f);
  EXPECT_FALSE(bomb.Get());
  EXPECT_FALSE(otherBody.Get());
}

TEST_F(CreaturesTest, PatrollingHedgehogTurnsAtEachEnd) {
  auto* hedgehog = static_cast<HedgehogPatrol*>(MakeHedgehog({0, 0}, true));
  hedgehog->endPosition = {-1.5f, 0};
  hedgehog->delay = 0.5f;
  // The checks fit a walk of about 1 unit per second that turns half a unit short: near -1 at 1.0
  // s, resting until 1.5 s, heading back at 1.9 s and outbound again at 2.9 s.
  StepSeconds(1.2f);
  EXPECT_FALSE(hedgehog->isGoToEnd);
  EXPECT_NEAR(hedgehog->transform()->Position().x, -1.f, 0.1f);
  StepSeconds(0.7f);
  EXPECT_LT(hedgehog->transform()->LocalScale().x, 0.f) << "mirrored to walk back";
  EXPECT_GT(hedgehog->GetComponent<engine::Rigidbody2D>()->velocity.x, 0.9f);
  StepSeconds(1.f);
  EXPECT_TRUE(hedgehog->isGoToEnd);
  EXPECT_LT(hedgehog->GetComponent<engine::Rigidbody2D>()->velocity.x, -0.9f) << "and out again";
  EXPECT_GT(hedgehog->transform()->LocalScale().x, 0.f);
}

TEST_F(CreaturesTest, DropsHangUntilTheirHolderLetsGoThenTidyAway) {
  MakeFloor(-1.f);
  engine::GameObject* holderObject = Make("Holder");
  auto* holder = holderObject->AddComponent<RosinHolder>();
  Ref<Rosin> landing(MakeDrop({0, 0}, holderObject->transform()));
  Ref<Rosin> falling(MakeDrop({30, 0}, holderObject->transform()));
  // There is no floor at x 30, and just 0.1 separates this drop from the limit at y -20.
  falling->transform()->SetPosition({30, -19.9f, 0});
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(landing->transform()->Position().y, 0.f);
  EXPECT_FALSE(landing->isActive);

  holder->Active();
  StepSeconds(0.3f);
  EXPECT_TRUE(falling->isDestroy) << "below y -20 it goes at once";
  EXPECT_FALSE(landing->isDestroy);
  StepSeconds(0.9f);  // landed, resting, more than 1 s since release
  // isDestroy marks a drop that is due to go; the object itself stays until a later frame, as the
  // next check shows.
  EXPECT_TRUE(landing->isDestroy);
  EXPECT_TRUE(landing.Get());
  StepSeconds(1.1f);
  EXPECT_FALSE(landing.Get());
  EXPECT_FALSE(falling.Get());
}

TEST_F(CreaturesTest, DropSetsOffTheBombItFallsOnAndGoesWithIt) {
  Ref<Bomb> bomb(MakeBomb({0, -1}));
  Ref<Rosin> drop(MakeDrop({0, 0.5f}));
  drop->Active();
  // The drop's underside at 0.35 has to fall 1.05 to reach the bomb's top at -0.7.
  StepSeconds(0.6f);
  EXPECT_FALSE(bomb.Get());
  EXPECT_FALSE(drop.Get());
}

}  // namespace
}  // namespace hazards_test
