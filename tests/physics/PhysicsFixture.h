/*
 * Runs physics without a window or real time: the fixture owns a headless engine with a fixed
 * seed, and Steps advances it by whole fixed time steps. A test creates an object, hangs a
 * collider on it, steps, and then asserts on transforms or on the counters a ContactLog has
 * gathered. The query switches on Physics2D are static and outlive the engine, so the fixture's
 * destructor sets them back to true.
 */
#pragma once
// Shared set-up of the physics tests: an engine with one scene, builders for bodies and
// colliders, and a component that records every contact call it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

struct ContactLog : Component {
  int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
  int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
  // Trigger and collision enters both append here in call order, and a body that enters twice is
  // listed twice.
  std::vector<std::string> enteredBy;
  Collision2D firstCollision;

  void OnTriggerEnter2D(Collider2D* other) override {
    ++triggerEnter;
    enteredBy.push_back(other->Name());
  }
  void OnTriggerStay2D(Collider2D*) override { ++triggerStay; }
  void OnTriggerExit2D(Collider2D*) override { ++triggerExit; }
  void OnCollisionEnter2D(const Collision2D& c) override {
    // The old count is tested before it goes up, so the first enter is copied and later ones leave
    // firstCollision alone.
    if (collisionEnter++ == 0) firstCollision = c;
    enteredBy.push_back(c.collider->Name());
  }
  void OnCollisionStay2D(const Collision2D&) override { ++collisionStay; }
  void OnCollisionExit2D(const Collision2D&) override { ++collisionExit; }
};

// How an object is simulated: no Rigidbody2D at all, or a body of the given type.
enum class Body { None, Static, Kinematic, Dynamic };

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() { Log::SetConsole(false); }
  ~PhysicsFixture() override {
    Physics2D::queriesHitTriggers = true;
    Physics2D::queriesStartInColliders = true;
  }

  GameObject* Object(const std::string& name, Vec2 position, Body body = Body::None) {
    GameObject* g = GameObject::Create(name, nullptr, scene_);
    g->transform()->SetPosition(Vec3(position));
    // With Body::None no Rigidbody2D is added, so callers that look one up must expect null.
    if (body != Body::None) {
      auto* rb = g->AddComponent<Rigidbody2D>();
      rb->bodyType = body == Body::Static      ? RigidbodyType2D::Static
                     : body == Body::Kinematic ? RigidbodyType2D::Kinematic
                                               : RigidbodyType2D::Dynamic;
    }
    return g;
  }
  BoxCollider2D* Box(GameObject* g, Vec2 size, bool trigger = false) {
    auto* c = g->AddComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
  }
  CircleCollider2D* Circle(GameObject* g, float radius, bool trigger = false) {
    auto* c = g->AddComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine_.Step(Time::kFixedDeltaTime);
  }

  // Must stay declared above scene_: members are initialised in declaration order, and scene_ is
  // created through this engine.
  Engine engine_{EngineOptions{.headless = true, .contentRoot = "", .seed = 1}};
  Scene* scene_ = engine_.Scenes().CreateScene("Test");
};

}  // namespace physics_test
