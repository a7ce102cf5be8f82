#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/HingeJoint2D.h"

namespace physics_test {
namespace {

class JointsTest : public PhysicsFixture {
 protected:
  // A 1×0.2 plank whose left end sits at `at`, hinged there to the world or to `to`.
  GameObject* Plank(const std::string& name, Vec2 at, Body body, Rigidbody2D* to = nullptr) {
    GameObject* g = Object(name, {at.x + 0.5f, at.y}, body);
    Box(g, {1, 0.2f});
    auto* hinge = g->AddComponent<HingeJoint2D>();
    hinge->anchor = {-0.5f, 0};
    hinge->connectedBody = to;
    if (auto* rb = g->GetComponent<Rigidbody2D>()) rb->angularDrag = 3;  // settles instead of swinging on
    return g;
  }
};

TEST_F(JointsTest, PlankHingedToTheWorldSwingsDownAndStaysOnItsPin) {
  GameObject* plank = Plank("plank", {0, 0}, Body::Dynamic);
  auto* hinge = plank->GetComponent<HingeJoint2D>();
  Steps(1);
  ASSERT_TRUE(hinge->IsConnected());
  Steps(400);
  const Vec2 centre = plank->transform()->Position().xy();
  // Hanging from the pin: the centre half a unit straight below it, the anchor never drifted.
  EXPECT_NEAR(centre.x, 0.f, 0.08f);
  EXPECT_NEAR(centre.y, -0.5f, 0.05f);
  EXPECT_NEAR(Vec2::Distance(hinge->WorldAnchor(), {0, 0}), 0.f, 0.02f);
  EXPECT_NEAR(std::fabs(hinge->JointAngle()), 90.f, 10.f);
}

TEST_F(JointsTest, StaticPlanksHoldUntilTheyTurnDynamicThenHangAsAChain) {
  GameObject* first = Plank("first", {0, 0}, Body::Static);
  GameObject* second = Plank("second", {1, 0}, Body::Static, first->GetComponent<Rigidbody2D>());
  Steps(30);
  EXPECT_FLOAT_EQ(second->transform()->Position().y, 0.f);

  first->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Dynamic;
  second->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Dynamic;
  Steps(600);
  // The two links hang below the world pin, the second one's left end on the first one's right.
  const Vec2 firstEnd = first->transform()->TransformPoint({0.5f, 0});
  const Vec2 secondStart = second->transform()->TransformPoint({-0.5f, 0});
  EXPECT_NEAR(Vec2::Distance(firstEnd, secondStart), 0.f, 0.03f);
  EXPECT_LT(second->transform()->Position().y, -1.2f);
  EXPECT_LT(second->transform()->Position().y, first->transform()->Position().y);
}

TEST_F(JointsTest, LimitsStopTheSwing) {
  GameObject* plank = Plank("plank", {0, 0}, Body::Dynamic);
  auto* hinge = plank->GetComponent<HingeJoint2D>();
  hinge->useLimits = true;
  hinge->lowerAngle = -30;
  hinge->upperAngle = 30;
  Steps(120);
  EXPECT_NEAR(hinge->JointAngle(), -30.f, 2.f);
}

// The joint goes with either body, or with its component, and a plank let go falls freely.
TEST_F(JointsTest, JointEndsWithItsBodiesOrItsComponent) {
  GameObject* anchorPlank = Plank("anchor", {0, 0}, Body::Static);
  GameObject* hanging = Plank("hanging", {1, 0}, Body::Dynamic, anchorPlank->GetComponent<Rigidbody2D>());
  auto* hinge = hanging->GetComponent<HingeJoint2D>();
  Steps(5);
  ASSERT_TRUE(hinge->IsConnected());
  Destroy(anchorPlank);
  Steps(2);
  EXPECT_FALSE(hinge->IsConnected());
  Steps(30);
  EXPECT_LT(hanging->transform()->Position().y, -0.5f) << "with its pin gone the plank falls";

  GameObject* other = Plank("other", {5, 0}, Body::Dynamic);
  auto* otherHinge = other->GetComponent<HingeJoint2D>();
  Steps(2);
  ASSERT_TRUE(otherHinge->IsConnected());
  otherHinge->SetEnabled(false);
  EXPECT_FALSE(otherHinge->IsConnected());
  Steps(60);
  EXPECT_LT(other->transform()->Position().y, -1.f);
}

}  // namespace
}  // namespace physics_test
