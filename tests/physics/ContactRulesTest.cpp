// Rules beyond the plain enter/stay/exit: pairs at rest in Box2D's sleep stay quiet until woken,
// and a collider's body follows re-parenting and bodies being added, enabled and removed.
#include <box2d/box2d.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class ContactRulesTest : public PhysicsFixture {};

TEST_F(ContactRulesTest, SleepingPairsHearNoStayUntilWoken) {
  Box(Object("ground", {0, 0}), {4, 0.2f});
  Box(Object("zone", {0, 0.5f}), {2, 2}, true);
  GameObject* stone = Object("stone", {0, 0.21f}, Body::Dynamic);
  Box(stone, {0.2f, 0.2f});
  auto* log = stone->AddComponent<ContactLog>();
  auto* rb = stone->GetComponent<Rigidbody2D>();

  Steps(150);
  ASSERT_FALSE(rb->IsAwake());
  ASSERT_EQ(log->collisionEnter, 1);
  ASSERT_EQ(log->triggerEnter, 1);
  int collisionStay = log->collisionStay, triggerStay = log->triggerStay;
  EXPECT_GT(collisionStay, 0);
  EXPECT_GT(triggerStay, 0);

  Steps(10);
  EXPECT_EQ(log->collisionStay, collisionStay);
  EXPECT_EQ(log->triggerStay, triggerStay);
  EXPECT_EQ(log->collisionExit + log->triggerExit, 0);  // asleep is still touching

  rb->WakeUp();
  Steps(1);
  EXPECT_EQ(log->collisionStay, collisionStay + 1);
  EXPECT_EQ(log->triggerStay, triggerStay + 1);
  EXPECT_EQ(log->collisionEnter + log->triggerEnter, 2);
}

TEST_F(ContactRulesTest, TransformDrivenPairsKeepStaying) {
  // Neither side is simulated, so there is no sleep to honour.
  Box(Object("zone", {0, 0}), {2, 2}, true);
  GameObject* door = Object("door", {0, 0});
  Box(door, {0.5f, 0.5f});
  auto* log = door->AddComponent<ContactLog>();
  Steps(100);
  EXPECT_EQ(log->triggerEnter, 1);
  EXPECT_EQ(log->triggerStay, 99);
}

TEST_F(ContactRulesTest, AttachedBodyFollowsParentsAndBodies) {
  GameObject* a = Object("a", {0, 0}, Body::Dynamic);
  GameObject* b = Object("b", {5, 0});
  GameObject* child = Object("child", {0, 0});
  Collider2D* c = Box(child, {0.2f, 0.2f});
  auto* rbA = a->GetComponent<Rigidbody2D>();
  EXPECT_EQ(c->attachedRigidbody(), nullptr);

  child->transform()->SetParent(a->transform());
  EXPECT_EQ(c->attachedRigidbody(), rbA);
  child->transform()->SetParent(b->transform());
  EXPECT_EQ(c->attachedRigidbody(), nullptr);

  auto* rbB = b->AddComponent<Rigidbody2D>();
  EXPECT_EQ(c->attachedRigidbody(), rbB);
  rbB->SetEnabled(false);
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  rbB->SetEnabled(true);
  EXPECT_EQ(c->attachedRigidbody(), rbB);

  auto* own = child->AddComponent<Rigidbody2D>();
  EXPECT_EQ(c->attachedRigidbody(), own);
  Destroy(own);
  Steps(1);
  EXPECT_EQ(c->attachedRigidbody(), rbB);

  // The simulation follows too: under b's body the child falls with it.
  float y = child->transform()->Position().y;
  Steps(10);
  EXPECT_LT(child->transform()->Position().y, y - 0.01f);
  EXPECT_NEAR(child->transform()->Position().y, b->transform()->Position().y, 1e-4f);
}

// Adds a log to another object when it first hears a stay, as a game script might.
struct ListenerMaker : Component {
  GameObject* target = nullptr;
  ContactLog* made = nullptr;
  void OnCollisionStay2D(const Collision2D&) override {
    if (!made) made = target->AddComponent<ContactLog>();
  }
};

TEST_F(ContactRulesTest, StaysReachListenersAsTheyComeAndGo) {
  // Awake pairs that touch every step: two crates side by side pushed into each other, a
  // third whose collider is on a child of its body's object.
  PhysicsWorld::Get().Box2D().SetAllowSleeping(false);
  PhysicsWorld::Get().SetGravity({0, 0});
  GameObject* left = Object("left", {-0.25f, 0}, Body::Dynamic);
  Box(left, {0.5f, 0.5f});
  GameObject* right = Object("right", {0.25f, 0}, Body::Dynamic);
  Box(right, {0.5f, 0.5f});
  GameObject* holder = Object("holder", {0, 0.5f}, Body::Dynamic);
  GameObject* part = GameObject::Create("part", holder->transform());
  Box(part, {0.5f, 0.5f});
  auto push = [&] {
    left->GetComponent<Rigidbody2D>()->AddForce({1, 0});
    right->GetComponent<Rigidbody2D>()->AddForce({-1, 0});
    holder->GetComponent<Rigidbody2D>()->AddForce({0, -1});
  };
  auto steps = [&](int n) {
    for (int i = 0; i < n; ++i) push(), Steps(1);
  };
  steps(5);

  auto* leftLog = left->AddComponent<ContactLog>();
  steps(3);
  EXPECT_GE(leftLog->collisionStay, 3);
  Destroy(leftLog);
  steps(1);

  // On the body's object, it hears what the child's collider touches.
  auto* holderLog = holder->AddComponent<ContactLog>();
  steps(3);
  EXPECT_GE(holderLog->collisionStay, 3);

  // Added by a call of this step, it hears the pairs delivered after that call in the same
  // step: `right`'s pairs come after `left`'s (it was made later).
  auto* maker = left->AddComponent<ListenerMaker>();
  maker->target = right;
  steps(1);
  ASSERT_NE(maker->made, nullptr);
  EXPECT_GE(maker->made->collisionStay, 1);
}

}  // namespace
}  // namespace physics_test
