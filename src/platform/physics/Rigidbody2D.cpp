/*
 * Links a rigid body component to its Box2D body: it joins the physics world when enabled and
 * leaves it when disabled or destroyed. Forces and impulses sync the world first, so they act on
 * current fields and shapes, and go straight to Box2D. Moves are only stored here for the world to
 * pick up. Without a Box2D body, forces are dropped and the pose is read from the transform
 * instead.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

static const bool kRegistered = ComponentType<Rigidbody2D>("Rigidbody2D")
                                    .Field("bodyType", &Rigidbody2D::bodyType)
                                    .Field("velocity", &Rigidbody2D::velocity)
                                    .Field("angularVelocity", &Rigidbody2D::angularVelocity)
                                    .Field("gravityScale", &Rigidbody2D::gravityScale)
                                    .Field("mass", &Rigidbody2D::mass)
                                    .Field("useAutoMass", &Rigidbody2D::useAutoMass)
                                    .Field("drag", &Rigidbody2D::drag)
                                    .Field("angularDrag", &Rigidbody2D::angularDrag)
                                    .Field("freezeRotation", &Rigidbody2D::freezeRotation)
                                    .Field("simulated", &Rigidbody2D::simulated)
                                    .Field("sharedMaterial", &Rigidbody2D::sharedMaterial)
                                    .Register();

void Rigidbody2D::OnEnable() {
  ++changes_;
  PhysicsWorld::Get().AddBody(this);
}

void Rigidbody2D::OnDisable() {
  ++changes_;
  // Find rather than Get, so that disabling a body never creates a world just to leave it.
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(this);
}

void Rigidbody2D::OnDestroy() {
  ++changes_;
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(this);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!body_) return;
  // The impulse path does its own sync, so it branches off before the one below.
  if (mode == ForceMode2D::Impulse) return ApplyImpulse(force, std::nullopt, 0);
  PhysicsWorld::Get().Sync();
  body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) return ApplyImpulse(force, worldPoint, 0);
  // The torque is taken about the centre of mass now, so the shapes must be current.
  PhysicsWorld::Get().Sync();
  body_->ApplyForce({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) return ApplyImpulse({}, std::nullopt, torque);
  PhysicsWorld::Get().Sync();
  body_->ApplyTorque(torque, true);
}

void Rigidbody2D::ApplyImpulse(Vec2 impulse, std::optional<Vec2> point, float angularImpulse) {
  // Velocity set by code earlier this frame is pushed first so the impulse adds to it.
  PhysicsWorld::Get().Sync();
  // Tested after the sync, because that may change the Box2D body. Impulses on kinematic and
  // static bodies end here and leave the velocity fields alone.
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // A given point is used even for a zero impulse; without one, a zero impulse is skipped, as when
  // AddTorque passes only an angular part.
  if (point)
    body_->ApplyLinearImpulse({impulse.x, impulse.y}, {point->x, point->y}, true);
  else if (impulse.x != 0 || impulse.y != 0)
    body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
  if (angularImpulse != 0) body_->ApplyAngularImpulse(angularImpulse, true);
  b2Vec2 v = body_->GetLinearVelocity();
  // Field and applied copy are set together, otherwise the next sync would take the new velocity
  // for one set by code. Box2D works in radians, so a spin of pi per second is stored as 180
  // degrees.
  velocity = appliedVelocity_ = {v.x, v.y};
  angularVelocity = appliedAngularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
}

// Only the latest target is kept: two calls before it is used leave the second position, though
// the request count rises by two.
void Rigidbody2D::MovePosition(Vec2 position) {
  movePosition_ = position;
  ++moveRequests_;
}
void Rigidbody2D::MoveRotation(float degrees) {
  moveRotation_ = degrees;
  ++moveRequests_;
}

Vec2 Rigidbody2D::Position() const {
  if (!body_) return transform()->Position().xy();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::Rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform()->Rotation(); }

float Rigidbody2D::Mass() const { return body_ ? body_->GetMass() : 0.f; }
bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

}  // namespace engine
