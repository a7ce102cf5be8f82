/*
 * Runs small Box2D scenes through the engine and checks that game objects, rigid bodies and
 * colliders stay in step with the simulation. Each test builds its objects, advances them with
 * Steps, and compares transforms, body state or fixtures with worked values. Writes made between
 * steps are carried into Box2D by the next step, which then brings moving bodies back to their
 * transforms. The tests on passed-over changes make one change at a time, so a sync that skipped
 * it fails that case by name. At normal time scale fifty steps make one second, so a step is 0.02
 * s.
 */
#include <box2d/box2d.h>

#include <cmath>
#include <functional>
#include <memory>

#include "PhysicsFixture.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/Time.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"

namespace physics_test {
namespace {

class BodiesTest : public PhysicsFixture {
 protected:
  // With a radius of 0.25, the ball's rest height on a floor is the floor's top plus 0.25; tests
  // that place it by height rely on this.
  GameObject* Ball(Vec2 at) {
    GameObject* g = Object("ball", at, Body::Dynamic);
    Circle(g, 0.25f);
    return g;
  }
};

TEST_F(BodiesTest, TimeScaleZeroFreezesAFallingBody) {
  GameObject* ball = Ball({0, 10});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  Steps(10);
  float y = ball->transform()->Position().y;
  Vec2 v = rb->velocity;
  ASSERT_LT(y, 10.f);
  ASSERT_LT(v.y, -1.f);

  Time::SetTimeScale(0);
  long steps = PhysicsWorld::Get().StepCount();
  Steps(30);
  EXPECT_EQ(PhysicsWorld::Get().StepCount(), steps);
  EXPECT_EQ(ball->transform()->Position().y, y);
  EXPECT_EQ(rb->velocity, v);

  Time::SetTimeScale(2);
  Steps(10);
  EXPECT_EQ(PhysicsWorld::Get().StepCount(), steps + 20);  // fast-forward doubles the steps
  EXPECT_LT(ball->transform()->Position().y, y);
  // The scale is static state that outlives the test body. The checks after its first change are
  // EXPECTs, which don't return early, so this reset is reached even when one fails.
  Time::SetTimeScale(1);
}

TEST_F(BodiesTest, BodyTypeSwitchesAtRunTime) {
  GameObject* ball = Ball({0, 10});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  Steps(10);
  rb->bodyType = RigidbodyType2D::Static;
  Steps(1);
  float y = ball->transform()->Position().y;
  Steps(20);
  EXPECT_EQ(ball->transform()->Position().y, y);
  EXPECT_EQ(rb->velocity, Vec2());

  // Kinematic: moves by its velocity and ignores gravity.
  rb->bodyType = RigidbodyType2D::Kinematic;
  // At 1 unit per second, 50 steps of 0.02 s carry the body to x = 1, while y must stay where the
  // static phase left it.
  rb->velocity = {1, 0};
  Steps(50);
  EXPECT_NEAR(ball->transform()->Position().x, 1.f, 1e-3);
  EXPECT_NEAR(ball->transform()->Position().y, y, 1e-4);

  rb->bodyType = RigidbodyType2D::Dynamic;
  Steps(10);
  EXPECT_LT(ball->transform()->Position().y, y - 0.1f);
}

TEST_F(BodiesTest, ForceAtAPointSpinsTheBody) {
  GameObject* box = Object("box", {0, 0}, Body::Dynamic);
  Box(box, {1, 1});
  auto* rb = box->GetComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  rb->angularDrag = 0;
  // Up at the right edge: counter-clockwise.
  rb->AddForceAtPosition({0, 50}, {0.5f, 0});
  Steps(1);
  // The arm is 0.5 to the right and the force is 50 up, so the torque is 0.5 * 50 = 25, positive
  // and so counter-clockwise.
  EXPECT_GT(rb->angularVelocity, 1.f);
  Steps(10);
  EXPECT_GT(box->transform()->Rotation(), 1.f);
  EXPECT_GT(rb->velocity.y, 0.f);

  // Through the centre: no turn.
  GameObject* other = Object("other", {5, 0}, Body::Dynamic);
  Box(other, {1, 1});
  auto* orb = other->GetComponent<Rigidbody2D>();
  orb->gravityScale = 0;
  // The point is in world space: the body stands at x = 5, so (5, 0) is its centre and the arm is
  // zero. Taken as a local point, it would lie 5 to the side and spin the box.
  orb->AddForceAtPosition({0, 50}, {5, 0});
  Steps(5);
  EXPECT_NEAR(orb->angularVelocity, 0, 1e-4);
  EXPECT_GT(orb->velocity.y, 0.f);
}

TEST_F(BodiesTest, ImpulseChangesVelocityAtOnceByMass) {
  GameObject* box = Object("box", {0, 0}, Body::Dynamic);
  Box(box, {1, 1});
  auto* rb = box->GetComponent<Rigidbody2D>();
  rb->mass = 2;
  rb->gravityScale = 0;
  rb->velocity = {0, 1};
  rb->AddForce({4, 0}, ForceMode2D::Impulse);
  // Read with no step in between, so the mass and the impulse must both have reached the body
  // already: 4 / 2 = 2 is added along x.
  EXPECT_NEAR(rb->velocity.x, 2, 1e-5);
  EXPECT_NEAR(rb->velocity.y, 1, 1e-5);  // the velocity set before is kept
  EXPECT_NEAR(rb->Mass(), 2, 1e-5);
  Steps(50);
  EXPECT_NEAR(box->transform()->Position().x, 2, 1e-3);
}

TEST_F(BodiesTest, KinematicMovePositionPushesDynamicBody) {
  GameObject* pusher = Object("pusher", {-1, 0}, Body::Kinematic);
  Box(pusher, {0.5f, 2});
  GameObject* box = Object("box", {0, 0}, Body::Dynamic);
  Box(box, {0.5f, 0.5f});
  box->GetComponent<Rigidbody2D>()->gravityScale = 0;
  auto* rb = pusher->GetComponent<Rigidbody2D>();
  for (int i = 1; i <= 50; ++i) {
    // Each call asks for 0.04 more, a speed of 2 over a 0.02 s step, so the pusher shoves the box
    // along. Its right face starts at -0.75 and the box's left face is at -0.25, so the gap of 0.5
    // closes in the 13th step.
    rb->MovePosition({-1 + 0.04f * i, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform()->Position().x, 1, 1e-3);
  EXPECT_EQ(rb->velocity, Vec2());  // the move's velocity lasts one step only
  // The pusher's right face ends at 1.25, which puts the box's centre near 1.5 or beyond; 1.4
  // leaves room for the slight overlap the solver allows.
  EXPECT_GT(box->transform()->Position().x, 1.4f);
}

TEST_F(BodiesTest, ScaleChangeRebuildsTheShape) {
  GameObject* ground = Object("ground", {0, 0});
  auto* box = Box(ground, {1, 0.5f});
  Steps(1);
  ground->transform()->SetLocalScale({4, 1, 1});
  EXPECT_NEAR(box->bounds().width, 4, 1e-5);
  // x = 1.5 lies off the original box, which ended at 0.5, but over the scaled one, which ends at
  // 2. The rest height is 0.25 for half the box plus 0.25 for the ball.
  GameObject* ball = Ball({1.5f, 2});
  Steps(80);
  EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.03);  // landed on the widened part
}

// A collider whose inputs are as they were is passed over by the sync; a public field, a
// material changed in place or a transform (its own or a parent's) written at rest must still
// reach the fixture at the next step.
TEST_F(BodiesTest, ChangesAtRestReachTheFixturesAtTheNextStep) {
  // Searches the Box2D world at each call instead of keeping a pointer, since a sync may replace a
  // collider's fixture. A collider without a fixture gives null, which the callers dereference, so
  // pass only colliders that are in the world.
  auto fixture = [](Collider2D* c) {
    for (b2Body* b = PhysicsWorld::Get().Box2D().GetBodyList(); b; b = b->GetNext())
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        if (PhysicsWorld::ColliderOf(f) == c) return f;
    return static_cast<b2Fixture*>(nullptr);
  };
  auto box = [&](Collider2D* c) { return fixture(c)->GetAABB(0); };
  GameObject* ground = Object("ground", {0, 0});
  auto* floor = Box(ground, {10, 1});
  auto material = std::make_shared<PhysicsMaterial2D>();
  floor->sharedMaterial = material;
  GameObject* rack = Object("rack", {-3, 3});
  GameObject* post = Object("post", {-3, 3});
  post->transform()->SetParent(rack->transform());
  auto* postBox = Box(post, {0.2f, 1});
  GameObject* ball = Ball({2, 0.75f});
  auto* ballCircle = ball->GetComponent<CircleCollider2D>();
  Steps(150);
  ASSERT_FALSE(ball->GetComponent<Rigidbody2D>()->IsAwake());
  Steps(5);  // a few steps with nothing changed

  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> seen;
  };
  // The cases run in order on the same objects and their changes add up. The 0.3 offset from the
  // second case still holds when the body is moved to x = -1, so the circle's centre is expected
  // at -0.7. From the trigger case on, the floor no longer holds the ball, so that later check
  // looks at x only.
  const Case cases[] = {
      {"circle radius", [&] { ballCircle->radius = 0.4f; },
       [&] { return std::fabs(box(ballCircle).GetExtents().x - 0.4f) < 1e-3f; }},
      {"circle offset",
       [&] {
         ballCircle->offset = {0.3f, 0};
       },
       [&] {
         return std::fabs(box(ballCircle).GetCenter().x - ball->transform()->Position().x - 0.3f) < 1e-3f;
       }},
      {"trigger flag", [&] { ballCircle->isTrigger = true; },
       [&] { return fixture(ballCircle)->IsSensor(); }},
      {"body transform",
       [&] {
         ball->transform()->SetPosition({-1, 2, 0});
       },
       [&] { return std::fabs(box(ballCircle).GetCenter().x - (-1 + 0.3f)) < 1e-3f; }},
      {"static offset",
       [&] {
         floor->offset = {0, -2};
       },
       [&] { return std::fabs(box(floor).GetCenter().y + 2) < 1e-3f; }},
      {"material in place", [&] { material->friction = 0.9f; },
       [&] { return std::fabs(fixture(floor)->GetFriction() - 0.9f) < 1e-6f; }},
      {"own transform",
       [&] {
         ground->transform()->SetPosition({1, 0, 0});
       },
       [&] { return std::fabs(box(floor).GetCenter().x - 1) < 1e-3f; }},
      {"parent transform",
       [&] {
         rack->transform()->SetPosition({4, 3, 0});
       },
       [&] { return std::fabs(box(postBox).GetCenter().x - 4) < 1e-3f; }},
      {"parent scale",
       [&] {
         // Half of the post's width of 0.2, times 3, is 0.3. Box2D adds a thin skin around
         // polygons, so the tolerance is wider than for the circle's radius.
         rack->transform()->SetLocalScale({3, 1, 1});
       },
       [&] { return std::fabs(box(postBox).GetExtents().x - 0.3f) < 0.02f; }},  // plus the skin
  };
  for (const Case& c : cases) {
    c.change();
    Steps(1);
    EXPECT_TRUE(c.seen()) << c.what;
    Steps(3);  // and with nothing changed again
  }
}

// Each change is made to a world fully at rest (every body asleep, no transform written for a
// few steps), where a step may pass over what it finds as it was.
TEST_F(BodiesTest, ChangesToAWorldAtRestAreNotPassedOver) {
  const int loose = 8;  // passes through the floor's layer
  Physics2D::IgnoreLayerCollision(loose, 0);
  Box(Object("ground", {0, 0}), {20, 1});
  GameObject* ball = Ball({2, 0.75f});
  auto* ballBody = ball->GetComponent<Rigidbody2D>();
  GameObject* crate = Object("crate", {-2, 1}, Body::Dynamic);
  Box(crate, {1, 1});
  auto* crateBody = crate->GetComponent<Rigidbody2D>();
  GameObject* lift = Object("lift", {5, 3}, Body::Kinematic);
  Box(lift, {1, 0.2f});
  auto* liftBody = lift->GetComponent<Rigidbody2D>();
  GameObject* anchor = Object("anchor", {-6, 3}, Body::Static);
  Box(anchor, {0.5f, 0.5f});
  auto* anchorBody = anchor->GetComponent<Rigidbody2D>();
  GameObject* hook = Object("hook", {7, 5});
  auto* hookBox = Box(hook, {0.2f, 0.2f});
  GameObject* rail = Object("rail", {0, 8});

  // Shared by the cases through their reference captures: change stores the value that seen then
  // compares with.
  float before = 0;
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> seen;  // after one step
  };
  const Case cases[] = {
      {"velocity",
       [&] {
         before = crate->transform()->Position().x;
         crateBody->velocity = {1, 0};
       },
       [&] { return crate->transform()->Position().x > before + 0.005f; }},
      {"local position",
       [&] {
         crate->transform()->SetLocalPosition({-3, 1.5f, 0});
       },
       [&] { return std::fabs(crateBody->Position().x + 3) < 0.02f; }},
      {"rotation by Rotate", [&] { lift->transform()->Rotate(30); },
       [&] { return std::fabs(liftBody->Rotation() - 30) < 0.01f; }},
      {"re-parented collider", [&] { hook->transform()->SetParent(rail->transform(), false); },
       [&] {
         // Parented without keeping its world pose, the hook keeps its local (7, 5) and lands at
         // (0, 8) + (7, 5) = (7, 13).
         return Physics2D::OverlapPoint({7, 13}) == hookBox;
       }},
      {"mass", [&] { ballBody->mass = 4; }, [&] { return std::fabs(ballBody->Mass() - 4) < 1e-4f; }},
      {"move of a kinematic body",
       [&] {
         liftBody->MovePosition({6, 3});
       },
       [&] { return std::fabs(liftBody->Position().x - 6) < 1e-3f; }},
      {"velocity of a static body",
       [&] {
         anchorBody->velocity = {1, 0};
       },
       [&] { return anchorBody->velocity == Vec2{} && anchor->transform()->Position().x == -6; }},
      {"layer",
       [&] {
         before = ball->transform()->Position().y;
         ball->SetLayer(loose);
       },
       [&] {
         // The loop's single step is too short for the ball to sink visibly. If the floor still
         // held it, it would stay near its old height.
         Steps(30);
         return ball->transform()->Position().y < before - 0.3f;
       }},
  };
  for (const Case& c : cases) {
    // Waits up to 400 steps, or 8 s, for the three bodies to sleep. The bound ends the loop if one
    // stays awake, and the ASSERT then names the case.
    for (int i = 0; i < 400 && (ballBody->IsAwake() || crateBody->IsAwake() || liftBody->IsAwake()); ++i)
      Steps(1);
    ASSERT_FALSE(ballBody->IsAwake() || crateBody->IsAwake() || liftBody->IsAwake()) << c.what;
    // Sleep alone does not show that no transform is written, so this counter must also stand
    // still for three steps before the change is made.
    uint64_t writes = Transform::PoseWritesAnywhere();
    Steps(3);
    ASSERT_EQ(Transform::PoseWritesAnywhere(), writes) << "not at rest before: " << c.what;
    c.change();
    Steps(1);
    EXPECT_TRUE(c.seen()) << c.what;
  }
}

// Moves itself elsewhere when it enters a trigger, as a teleporting pickup would.
struct JumpOnEnter : Component {
  Vec3 to;
  // This write comes from inside a contact call, so it must outlast that step and be picked up by
  // the next sync.
  void OnTriggerEnter2D(Collider2D*) override { transform()->SetPosition(to); }
};

// Each change is made to a world in motion, where each step writes the moving bodies back to
// their transforms and the next may take those writes as already synced.
TEST_F(BodiesTest, ChangesToAMovingWorldAreNotPassedOver) {
  PhysicsWorld::Get().SetGravity({0, 0});
  GameObject* ball = Ball({-8, 0});
  auto* ballBody = ball->GetComponent<Rigidbody2D>();
  auto* ballCircle = ball->GetComponent<CircleCollider2D>();
  ballBody->velocity = {2, 0};
  auto* jump = ball->AddComponent<JumpOnEnter>();
  jump->to = {-6, -3, 0};
  Box(Object("gate", {8, 0}), {0.5f, 4}, true);
  // A kinematic cart, parked until the last case, carrying a static post on a child object: the
  // post follows its transform.
  GameObject* cart = Object("cart", {-8, 5}, Body::Kinematic);
  GameObject* post = GameObject::Create("post", cart->transform());
  post->transform()->SetLocalPosition({0, 1, 0});
  post->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
  Box(post, {0.2f, 0.2f});
  auto* postBody = post->GetComponent<Rigidbody2D>();
  auto centre = [&](Collider2D* c) {
    b2AABB box = PhysicsWorld::Get().Box2D().GetBodyList()->GetFixtureList()->GetAABB(0);
    for (b2Body* b = PhysicsWorld::Get().Box2D().GetBodyList(); b; b = b->GetNext())
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        if (PhysicsWorld::ColliderOf(f) == c) box = f->GetAABB(0);
    return Vec2{box.GetCenter().x, box.GetCenter().y};
  };
  Steps(5);

  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> seen;  // after one step
  };
  const Case cases[] = {
      {"offset",
       [&] {
         ballCircle->offset = {0, 0.3f};
       },
       [&] { return std::fabs(centre(ballCircle).y - ball->transform()->Position().y - 0.3f) < 1e-3f; }},
      {"position written by code",
       [&] {
         ball->transform()->SetPosition({-4, 2, 0});
       },
       [&] { return std::fabs(ballBody->Position().y - 2) < 1e-3f; }},
      {"position written by a contact call",
       [&] {
         // At x = 7.5 the ball's edge is at 7.75, the gate's near face, and one step's drift of
         // 0.04 takes it inside. After the jump to x = -6 the loop's own step adds 0.04 more,
         // hence the tolerance of 0.1 on x.
         ball->transform()->SetPosition({7.5f, 0, 0});
         Steps(1);  // enters the gate, which sends it to `to`
       },
       [&] {
         return std::fabs(ballBody->Position().x + 6) < 0.1f && std::fabs(ballBody->Position().y + 3) < 1e-3f;
       }},
      {"static body under a moving parent",
       [&] {
         cart->GetComponent<Rigidbody2D>()->velocity = {1, 0};
         Steps(1);
       },
       [&] {
         // Synced from the transform before the step that then moved the cart on.
         float cartBefore = cart->transform()->Position().x - Time::kFixedDeltaTime;
         // The cart starts at x = -8; the first step takes it to -7.98 and the second to -7.96.
         // The second step placed the post from -7.98, which is -7.96 less one step of 0.02.
         return std::fabs(postBody->Position().x - cartBefore) < 1e-3f;
       }},
  };
  for (const Case& c : cases) {
    uint64_t writes = Transform::PoseWritesAnywhere();
    Steps(2);
    // A world that had come to rest would not exercise these cases, so transforms must have been
    // written during the last two steps.
    ASSERT_GT(Transform::PoseWritesAnywhere(), writes) << "not moving before: " << c.what;
    c.change();
    Steps(1);
    EXPECT_TRUE(c.seen()) << c.what;
  }
}

TEST_F(BodiesTest, ContentCreatesBodiesAndColliders) {
  nlohmann::json doc = nlohmann::json::parse(R"({"objects": [
    {"id": 1, "name": "floor", "transform": {"position": [0, 0]},
     "components": [{"type": "EdgeCollider2D", "points": [[-3, 0], [3, 0]]}]},
    {"id": 2, "name": "pill", "transform": {"position": [0, 2]},
     "components": [{"type": "Rigidbody2D", "gravityScale": 2, "mass": 3},
                    {"type": "CapsuleCollider2D", "size": [0.5, 1], "sharedMaterial": "HardFriction"},
                    {"type": "BoxCollider2D", "size": [1, 0.2], "isTrigger": true, "offset": [0, 1]}]}
  ]})");
  auto objects = ContentLoader::LoadJson(doc, "fixture", *scene_, nullptr);
  engine_.Wake(objects);
  GameObject* pill = objects[1];
  auto* rb = pill->GetComponent<Rigidbody2D>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->gravityScale, 2);
  auto* sensor = pill->GetComponent<BoxCollider2D>();
  ASSERT_NE(sensor, nullptr);
  EXPECT_TRUE(sensor->isTrigger);
  EXPECT_EQ(sensor->size, Vec2(1, 0.2f));
  auto* capsule = pill->GetComponent<CapsuleCollider2D>();
  ASSERT_TRUE(capsule->sharedMaterial);
  EXPECT_EQ(capsule->sharedMaterial->friction, 1.0f);
  EXPECT_EQ(capsule->attachedRigidbody(), rb);
  Steps(80);
  EXPECT_NEAR(rb->Mass(), 3, 1e-4);
  // The capsule (half height 0.5) rests on the edge.
  EXPECT_NEAR(pill->transform()->Position().y, 0.5f, 0.03);
}

TEST_F(BodiesTest, DestroyedBodyLeavesItsCollidersStatic) {
  GameObject* ball = Ball({0, 2});
  Steps(5);
  Destroy(ball->GetComponent<Rigidbody2D>());
  Steps(1);  // the body goes at the end of this frame
  float y = ball->transform()->Position().y;
  Steps(20);
  EXPECT_EQ(ball->transform()->Position().y, y);
  EXPECT_EQ(ball->GetComponent<CircleCollider2D>()->attachedRigidbody(), nullptr);
  // A query must still find the circle where it stopped: losing the body does not take the
  // collider out of the world.
  EXPECT_EQ(Physics2D::OverlapPoint({0, y}), ball->GetComponent<CircleCollider2D>());
}

}  // namespace
}  // namespace physics_test
