/*
 * Hands the hinge to the PhysicsWorld when enabled, asks for its removal when disabled or
 * destroyed, and reads position and angle back from the Box2D joint. The world sets joint_, which
 * can be null even on an enabled hinge, so both getters have an answer without it: the anchor
 * taken through the object's transform, and an angle of 0.
 */
#include "platform/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

static const bool kRegistered =
    ComponentType<HingeJoint2D>("HingeJoint2D")
        .Field("connectedBody", &HingeJoint2D::connectedBody)
        .Field("anchor", &HingeJoint2D::anchor)
        .Field("connectedAnchor", &HingeJoint2D::connectedAnchor)
        .Field("autoConfigureConnectedAnchor", &HingeJoint2D::autoConfigureConnectedAnchor)
        .Field("enableCollision", &HingeJoint2D::enableCollision)
        .Field("useLimits", &HingeJoint2D::useLimits)
        .Field("lowerAngle", &HingeJoint2D::lowerAngle)
        .Field("upperAngle", &HingeJoint2D::upperAngle)
        .Register();

Vec2 HingeJoint2D::WorldAnchor() const {
  if (!joint_) return transform()->TransformPoint(anchor);
  const b2Vec2 p = joint_->GetAnchorB();
  return {p.x, p.y};
}

float HingeJoint2D::JointAngle() const {
  if (!joint_) return 0;
  // Box2D gives radians and the factor is 180/pi, so 0.5 becomes about 28.65 degrees.
  return static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * 57.29578f;
}

void HingeJoint2D::OnEnable() {
  // With no current engine the hinge is not handed over.
  if (Engine::TryCurrent()) PhysicsWorld::Get().AddJoint(this);
}

void HingeJoint2D::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveJoint(this);
}

void HingeJoint2D::OnDestroy() {
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveJoint(this);
}

}  // namespace engine
