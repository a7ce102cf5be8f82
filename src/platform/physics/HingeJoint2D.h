#pragma once
// Pins its object's Rigidbody2D to a point it turns about: on another body (`connectedBody`) or,
// without one, on the world. Bridge planks hang from their walls and from each other with it. The
// PhysicsWorld builds the Box2D joint before a step once both bodies exist, and takes it down
// when either body goes or the component is disabled.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class b2Joint;

namespace engine {

class Rigidbody2D;

class HingeJoint2D : public Component {
 public:
  Ref<Rigidbody2D> connectedBody;  // null: hinged to the world
  Vec2 anchor;                     // on this object, local units
  // On the connected body (its local units) or, without one, a world point. Taken from `anchor`
  // when the joint is built while autoConfigureConnectedAnchor is set.
  Vec2 connectedAnchor;
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;  // the two bodies still touch each other
  bool useLimits = false;
  float lowerAngle = 0, upperAngle = 0;  // degrees, relative to the pose at creation

  // The joint stands in the physics world now.
  bool IsConnected() const { return joint_ != nullptr; }
  // The anchor where the world has it (world units); the object's anchor while not connected.
  Vec2 WorldAnchor() const;
  // Angle turned about the hinge since the joint was built, degrees counter-clockwise.
  float JointAngle() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  b2Joint* joint_ = nullptr;
  // Built against a body once: when that body is gone the joint is never rebuilt on the world.
  bool hadConnectedBody_ = false;
  bool registered_ = false;
};

}  // namespace engine
