/*
 * Moves pairs of colliders into and out of touch and counts the enter, stay and exit calls heard
 * by the ContactLog on each side. Two tables cover which pairs make contact and how a contact ends
 * when one side is removed; single tests cover re-enabling, child colliders, landing data, a
 * switched trigger flag and a change made from inside a call. The last suite puts throwing hooks
 * beside the logs on both sides. Contacts are worked out during a step, so the tests change the
 * scene, run Steps, and then read the counters.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>

#include "PhysicsFixture.h"
#include "platform/physics/PolygonCollider2D.h"

namespace physics_test {
namespace {

struct PassCase {
  const char* name;
  bool zoneTrigger;
  Body zoneBody;
  bool moverTrigger;
  Body moverBody;
  // The kind of call both sides must hear; None means no enter or stay of either kind.
  enum { None, Trigger, Collision } expected;
};

class ContactPassTest : public PhysicsFixture, public ::testing::WithParamInterface<PassCase> {};

// A mover driven only by transform writes crosses a zone; both sides hear one enter, stays and
// one exit of the expected kind, or nothing.
TEST_P(ContactPassTest, TransformDrivenMoverCrossesZone) {
  const PassCase& k = GetParam();
  GameObject* zone = Object("zone", {0, 0}, k.zoneBody);
  Box(zone, {1, 1}, k.zoneTrigger);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* mover = Object("mover", {-2, 0}, k.moverBody);
  // Gravity would pull a dynamic mover off its line between writes; a mover without a body has no
  // scale to set.
  if (auto* rb = mover->GetComponent<Rigidbody2D>()) rb->gravityScale = 0;
  Box(mover, {0.4f, 0.4f}, k.moverTrigger);
  auto* moverLog = mover->AddComponent<ContactLog>();

  for (int i = 0; i <= 40; ++i) {
    // The mover's half width is 0.2 and the zone's is 0.5, so they overlap while |x| < 0.7. In
    // moves of 0.1 from -2 to 2 that is i = 14 to 26, or 13 positions: one enter and about 12
    // stays. Asking for only 5 leaves room for the solver pushing a solid mover.
    mover->transform()->SetPosition({-2 + 0.1f * i, 0, 0});
    Steps(1);
  }
  Steps(2);

  for (ContactLog* log : {zoneLog, moverLog}) {
    SCOPED_TRACE(log->Name());
    int enter = k.expected == PassCase::Trigger ? log->triggerEnter : log->collisionEnter;
    int stay = k.expected == PassCase::Trigger ? log->triggerStay : log->collisionStay;
    int exit = k.expected == PassCase::Trigger ? log->triggerExit : log->collisionExit;
    int otherKind = k.expected == PassCase::Trigger ? log->collisionEnter + log->collisionExit
                                                    : log->triggerEnter + log->triggerExit;
    if (k.expected == PassCase::None) {
      EXPECT_EQ(log->triggerEnter + log->collisionEnter + log->triggerStay + log->collisionStay, 0);
      continue;
    }
    EXPECT_EQ(enter, 1);
    EXPECT_GE(stay, 5);
    EXPECT_EQ(exit, 1);
    EXPECT_EQ(otherKind, 0);
  }
  if (k.expected != PassCase::None) {
    ASSERT_EQ(zoneLog->enteredBy.size(), 1u);
    EXPECT_EQ(zoneLog->enteredBy[0], "mover");
  }
}

// The rows pin two rules. If either side is a trigger, the pair is of the trigger kind whatever
// the bodies, even with none. Two solids need a dynamic or kinematic body on at least one side.
// Box2D by itself makes no contact between two bodies when neither is dynamic, so a row such as
// the kinematic mover against a bodiless solid zone asks for more than its own rules give.
INSTANTIATE_TEST_SUITE_P(
    Table, ContactPassTest,
    ::testing::Values(
        PassCase{"TriggerZoneDynamicMover", true, Body::None, false, Body::Dynamic, PassCase::Trigger},
        PassCase{"TriggerZoneKinematicMover", true, Body::None, false, Body::Kinematic, PassCase::Trigger},
        PassCase{"TriggerZoneBodylessMover", true, Body::None, false, Body::None, PassCase::Trigger},
        PassCase{"TriggerZoneStaticBodyMover", true, Body::None, false, Body::Static, PassCase::Trigger},
        PassCase{"KinematicTriggerZoneBodylessMover", true, Body::Kinematic, false, Body::None,
                 PassCase::Trigger},
        PassCase{"SolidZoneTriggerMover", false, Body::None, true, Body::Kinematic, PassCase::Trigger},
        PassCase{"TriggerMeetsTrigger", true, Body::None, true, Body::Dynamic, PassCase::Trigger},
        PassCase{"SolidZoneKinematicMover", false, Body::None, false, Body::Kinematic, PassCase::Collision},
        PassCase{"SolidZoneDynamicMover", false, Body::None, false, Body::Dynamic, PassCase::Collision},
        PassCase{"StaticBodyZoneKinematicMover", false, Body::Static, false, Body::Kinematic,
                 PassCase::Collision},
        PassCase{"SolidStaticPairIsNoContact", false, Body::None, false, Body::None, PassCase::None},
        PassCase{"SolidStaticBodiesAreNoContact", false, Body::Static, false, Body::Static, PassCase::None}),
    [](const auto& info) { return std::string(info.param.name); });

// Disabling or destroying the collider leaves its object and the log on it in place; deactivating
// or destroying the object takes the log out of action too.
enum class Removal { DisableCollider, DeactivateObject, DestroyObject, DestroyCollider };

const char* RemovalName(Removal r) {
  switch (r) {
    case Removal::DisableCollider:
      return "DisableCollider";
    case Removal::DeactivateObject:
      return "DeactivateObject";
    case Removal::DestroyObject:
      return "DestroyObject";
    case Removal::DestroyCollider:
      return "DestroyCollider";
  }
  return "";
}

// Names the fields of the parameter tuple that Combine builds; their order must match the value
// lists given there.
struct ExitCase {
  Removal removal;
  bool removeZone;  // else the body inside it
  bool trigger;
};

class ContactExitTest : public PhysicsFixture,
                        public ::testing::WithParamInterface<std::tuple<Removal, bool, bool>> {};

// A contact ends with one exit when either collider goes away, and no stay follows.
TEST_P(ContactExitTest, RemovedColliderEndsContact) {
  const ExitCase k{std::get<0>(GetParam()), std::get<1>(GetParam()), std::get<2>(GetParam())};
  GameObject* zone = Object("zone", {0, 0});
  Box(zone, {4, 1}, k.trigger);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  // A trigger does not hold the body, so it starts at the centre and falls only about 0.2 in the
  // ten steps, still inside. On a solid zone it starts at its rest height, 0.5 + 0.25 = 0.75.
  GameObject* body = Object("body", {0, k.trigger ? 0.f : 0.75f}, Body::Dynamic);
  Box(body, {0.5f, 0.5f});
  auto* bodyLog = body->AddComponent<ContactLog>();
  Steps(10);
  auto enters = [&](ContactLog* l) { return k.trigger ? l->triggerEnter : l->collisionEnter; };
  auto exits = [&](ContactLog* l) { return k.trigger ? l->triggerExit : l->collisionExit; };
  auto stays = [&](ContactLog* l) { return k.trigger ? l->triggerStay : l->collisionStay; };
  ASSERT_EQ(enters(zoneLog), 1);
  ASSERT_EQ(enters(bodyLog), 1);

  GameObject* removed = k.removeZone ? zone : body;
  // The log on the side that stays can be read after any of the removals; the other may be
  // destroyed along with its object.
  ContactLog* survivor = k.removeZone ? bodyLog : zoneLog;
  switch (k.removal) {
    case Removal::DisableCollider:
      removed->GetComponent<BoxCollider2D>()->SetEnabled(false);
      break;
    case Removal::DeactivateObject:
      removed->SetActive(false);
      break;
    case Removal::DestroyObject:
      Destroy(removed);
      break;
    case Removal::DestroyCollider:
      Destroy(removed->GetComponent<BoxCollider2D>());
      break;
  }
  // One step must be enough both for a deferred Destroy to take effect and for the exit to be
  // delivered.
  Steps(1);
  EXPECT_EQ(exits(survivor), 1);
  int staysBefore = stays(survivor);
  Steps(10);
  EXPECT_EQ(exits(survivor), 1);
  EXPECT_EQ(stays(survivor), staysBefore);
  EXPECT_EQ(enters(survivor), 1);
  if (k.removal == Removal::DisableCollider) {
    // Its object is still active, so it hears the end of its own contact too.
    ContactLog* own = k.removeZone ? zoneLog : bodyLog;
    EXPECT_EQ(exits(own), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContactExitTest,
    ::testing::Combine(::testing::Values(Removal::DisableCollider, Removal::DeactivateObject,
                                         Removal::DestroyObject, Removal::DestroyCollider),
                       ::testing::Bool(), ::testing::Bool()),
    [](const auto& info) {
      return std::string(RemovalName(std::get<0>(info.param))) +
             (std::get<1>(info.param) ? "OfZone" : "OfBody") +
             (std::get<2>(info.param) ? "Trigger" : "Collision");
    });

class ContactTest : public PhysicsFixture {};

TEST_F(ContactTest, ReEnabledColliderEntersAgain) {
  GameObject* zone = Object("zone", {0, 0});
  auto* trigger = Box(zone, {2, 2}, true);
  auto* log = zone->AddComponent<ContactLog>();
  GameObject* body = Object("body", {0, 0}, Body::Dynamic);
  body->GetComponent<Rigidbody2D>()->gravityScale = 0;
  Circle(body, 0.3f);
  Steps(3);
  trigger->SetEnabled(false);
  Steps(3);
  trigger->SetEnabled(true);
  Steps(3);
  // The first touch gives an enter, disabling gives an exit, and enabling gives a second enter.
  // The body has not moved, so the overlap has to be found anew.
  EXPECT_EQ(log->triggerEnter, 2);
  EXPECT_EQ(log->triggerExit, 1);
}

TEST_F(ContactTest, ChildColliderReportsToItsObjectAndItsBodyObject) {
  GameObject* zone = Object("zone", {0, -1});
  Box(zone, {4, 1}, true);
  GameObject* parent = Object("parent", {0, 1}, Body::Dynamic);
  auto* parentLog = parent->AddComponent<ContactLog>();
  GameObject* child = GameObject::Create("child", parent->transform());
  child->transform()->SetLocalPosition({0.5f, 0, 0});
  auto* childCollider = Circle(child, 0.2f);
  auto* childLog = child->AddComponent<ContactLog>();
  auto* zoneLog = zone->AddComponent<ContactLog>();

  EXPECT_EQ(childCollider->attachedRigidbody(), parent->GetComponent<Rigidbody2D>());
  // The circle reaches the zone's top at -0.5 when its centre is at -0.3, a fall of 1.3 that takes
  // about 0.5 s. Forty steps are 0.8 s, enough to get there.
  Steps(40);
  EXPECT_EQ(parentLog->triggerEnter, 1);
  EXPECT_EQ(childLog->triggerEnter, 1);
  ASSERT_EQ(zoneLog->enteredBy.size(), 1u);
  EXPECT_EQ(zoneLog->enteredBy[0], "child");
  // The child collider moved with the body it belongs to.
  EXPECT_LT(child->transform()->Position().y, 0.f);
}

TEST_F(ContactTest, LandingReportsNormalPointAndImpactVelocity) {
  GameObject* ground = Object("ground", {0, 0});
  Box(ground, {4, 1});
  auto* groundLog = ground->AddComponent<ContactLog>();
  GameObject* ball = Object("ball", {0.3f, 2}, Body::Dynamic);
  Circle(ball, 0.25f);
  auto* ballLog = ball->AddComponent<ContactLog>();
  // The ball's lowest point drops from 1.75 to 0.5, so with gravity near 9.8 it lands at about
  // sqrt(2 * 9.8 * 1.25) = 4.9 after half a second. The rest of the 2 s lets it settle.
  Steps(100);

  ASSERT_EQ(ballLog->collisionEnter, 1);
  const Collision2D& hit = ballLog->firstCollision;
  EXPECT_EQ(hit.gameObject, ground);
  // gameObject and rigidbody describe the far side, and the ground has no body; otherCollider is
  // the listener's own collider.
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.otherCollider, ball->GetComponent<CircleCollider2D>());
  EXPECT_NEAR(hit.normal.x, 0, 1e-3);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3);  // from the ground toward the ball
  EXPECT_NEAR(hit.point.x, 0.3f, 0.02);
  EXPECT_NEAR(hit.point.y, 0.5f, 0.05);
  EXPECT_FALSE(hit.contacts.empty());
  // Ground minus ball just before impact: the ball fell at about sqrt(2 g h).
  EXPECT_GT(hit.relativeVelocity.y, 4.f);
  ASSERT_EQ(groundLog->collisionEnter, 1);
  // The same hit seen from the ground: the normal and the relative velocity change sign, since
  // each side takes the other relative to itself.
  EXPECT_NEAR(groundLog->firstCollision.normal.y, -1, 1e-3);
  EXPECT_NEAR(groundLog->firstCollision.relativeVelocity.y, -hit.relativeVelocity.y, 1e-4);
  EXPECT_EQ(groundLog->firstCollision.rigidbody, ball->GetComponent<Rigidbody2D>());
  // Resting on top of the ground.
  EXPECT_NEAR(ball->transform()->Position().y, 0.75f, 0.03);
  EXPECT_EQ(ballLog->collisionExit, 0);
}

TEST_F(ContactTest, TriggerSwitchedWhileTouchingChangesKind) {
  GameObject* ground = Object("ground", {0, 0});
  auto* box = Box(ground, {4, 1});
  auto* log = ground->AddComponent<ContactLog>();
  GameObject* ball = Object("ball", {0, 0.75f}, Body::Dynamic);
  Circle(ball, 0.25f);
  Steps(5);
  ASSERT_EQ(log->collisionEnter, 1);
  // Written while the pair is touching: the old kind must end and the new one begin without the
  // ball moving away in between.
  box->isTrigger = true;
  Steps(2);
  EXPECT_EQ(log->collisionExit, 1);
  EXPECT_EQ(log->triggerEnter, 1);
  // Now a trigger, it no longer holds the ball up.
  Steps(30);
  EXPECT_LT(ball->transform()->Position().y, 0.f);
}

TEST_F(ContactTest, CallbackDisablingACollidersEndsPairOnce) {
  struct DisableOnEnter : Component {
    // Runs in the middle of delivery, when the other side of the pair may not yet have heard its
    // enter.
    void OnTriggerEnter2D(Collider2D* other) override { other->SetEnabled(false); }
  };
  GameObject* zone = Object("zone", {0, 0});
  Box(zone, {2, 2}, true);
  zone->AddComponent<DisableOnEnter>();
  GameObject* body = Object("body", {0, 0}, Body::Dynamic);
  body->GetComponent<Rigidbody2D>()->gravityScale = 0;
  Circle(body, 0.3f);
  auto* log = body->AddComponent<ContactLog>();
  Steps(5);
  // The enter reached the body (delivered before or after the zone's), then exactly one exit.
  EXPECT_LE(log->triggerEnter, 1);
  // Holds for either order of delivery: a body that heard the enter hears one exit, and one
  // disabled before its turn hears neither.
  EXPECT_EQ(log->triggerExit, log->triggerEnter);
  EXPECT_EQ(log->triggerStay, 0);
  EXPECT_FALSE(body->GetComponent<CircleCollider2D>()->Enabled());
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Throws from the enter hook of either kind.
struct ThrowingContact : Component {
  void OnTriggerEnter2D(Collider2D*) override { throw std::runtime_error("broken trigger"); }
  void OnCollisionEnter2D(const Collision2D&) override { throw std::runtime_error("broken collision"); }
};

class ContactHookExceptionTest : public PhysicsFixture, public ::testing::WithParamInterface<bool> {};

// A throwing contact hook is logged; the other components on both sides still hear the enter,
// the contact goes on to its stays and its exit, and the physics steps continue.
TEST_P(ContactHookExceptionTest, AThrowingContactHookIsLoggedAndContactsGoOn) {
  const bool trigger = GetParam();
  GameObject* zone = Object("zone", {0, 0});
  Box(zone, {1, 1}, trigger);
  // Added ahead of the log, as on the mover, so a throw that cut delivery short could keep the log
  // from hearing the enter.
  zone->AddComponent<ThrowingContact>();
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* mover = Object("mover", {-2, 0}, Body::Kinematic);
  Box(mover, {0.4f, 0.4f});
  mover->AddComponent<ThrowingContact>();
  auto* moverLog = mover->AddComponent<ContactLog>();
  // Drops earlier log lines, which could otherwise satisfy the check for the error line below.
  Log::ClearRecent();
  // The hooks run inside Steps, so an exception that got out of one would surface here.
  ASSERT_NO_THROW({
    for (int i = 0; i <= 40; ++i) {
      mover->transform()->SetPosition({-2 + 0.1f * i, 0, 0});
      Steps(1);
    }
    Steps(2);
  });
  // The logged line must hold both the hook's name and the exception's own text.
  const std::string hook =
      trigger ? "OnTriggerEnter2D: broken trigger" : "OnCollisionEnter2D: broken collision";
  EXPECT_TRUE(Log::Contains("Exception in " + hook, LogLevel::Error)) << "no error line for " << hook;
  for (ContactLog* log : {zoneLog, moverLog}) {
    SCOPED_TRACE(log->Name());
    EXPECT_EQ(trigger ? log->triggerEnter : log->collisionEnter, 1);
    EXPECT_GE(trigger ? log->triggerStay : log->collisionStay, 5);
    EXPECT_EQ(trigger ? log->triggerExit : log->collisionExit, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContactHookExceptionTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Trigger" : "Collision"); });

}  // namespace
}  // namespace physics_test
