#pragma once
// A 2D rigid body: makes its object (and the colliders in it and its children) move under
// gravity, forces and contacts, or follow its transform as a kinematic or static body. The
// fields may be changed at any time; the PhysicsWorld applies them before the next step and
// writes velocity back after it.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/DenseBlocks.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsMaterial2D.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  Vec2 velocity;              // units per second
  float angularVelocity = 0;  // degrees per second, counter-clockwise
  float gravityScale = 1;
  float mass = 1;            // used unless useAutoMass
  bool useAutoMass = false;  // mass from the colliders' area × density instead
  float drag = 0;            // linear damping
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  bool simulated = true;                              // false: no motion, no contacts
  std::shared_ptr<PhysicsMaterial2D> sharedMaterial;  // for colliders without their own

  // Side by side with the others of their kind: the physics world reads them all each step.
  static void* operator new(std::size_t size) { return DenseBlocks::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { DenseBlocks::Free(p, size); }
  Rigidbody2D() { ++changes_; }
  ~Rigidbody2D() override { ++changes_; }
  // Counts bodies created, destroyed, enabled and disabled, so colliders can cache theirs.
  static uint64_t Changes() { return changes_; }
  // Counts MovePosition and MoveRotation calls, so a step without any skips looking for them.
  static uint64_t MoveRequests() { return moveRequests_; }

  // Continuous force (newtons, applied over the next step) or an instant impulse.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  // As AddForce at a world point: off-centre it also turns the body.
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Moves to the world position (rotation, degrees) during the next step, sweeping through
  // what is in between, so a kinematic body pushes dynamic ones.
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);

  // The simulated pose: world position and rotation (degrees).
  Vec2 Position() const;
  float Rotation() const;
  // Mass as simulated (kilograms); 0 for kinematic and static bodies.
  float Mass() const;
  bool IsKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  bool IsAwake() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  void ApplyImpulse(Vec2 impulse, std::optional<Vec2> point, float angularImpulse);

  b2Body* body_ = nullptr;
  int index_ = -1;  // in the world's bodies, while registered
  bool registered_ = false;
  // Values last given to Box2D; a field that differs was changed by code. Kept next to the
  // fields: each sync compares them all.
  RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
  Vec2 appliedVelocity_;
  float appliedAngularVelocity_ = 0;
  float appliedGravityScale_ = 1, appliedDrag_ = 0, appliedAngularDrag_ = 0.05f;
  float appliedMass_ = -1;
  bool appliedAutoMass_ = false, appliedFreeze_ = false, appliedSimulated_ = true;
  bool massDirty_ = true;
  bool moved_ = false;  // moved by MovePosition/MoveRotation this step
  bool awakeBeforeStep_ = true;
  // Pose last read from or written to the transform; a difference means the transform was set.
  Vec2 syncedPosition_;
  float syncedRotation_ = 0;
  uint64_t syncedPoseStamp_ = ~uint64_t{0};  // the transform's PoseStamp() when they were taken
  uint64_t syncedParents_ = 0;               // and Transform::ParentChanges()
  std::optional<Vec2> movePosition_;
  std::optional<float> moveRotation_;
  static inline uint64_t changes_ = 0;
  static inline uint64_t moveRequests_ = 0;
};

}  // namespace engine
