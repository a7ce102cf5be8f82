#pragma once
// Base of the 2D collider shapes. A collider puts its shapes on the nearest enabled Rigidbody2D
// in its object or its parents, or on a static body of its own when there is none; the
// PhysicsWorld keeps them in step with the object's transform, scale included, and with the
// fields below, which may be changed at any time.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/DenseBlocks.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class ShapeList;

class Collider2D : public Component {
 public:
  // Side by side with the others of their kind: the physics world reads them all each step.
  static void* operator new(std::size_t size) { return DenseBlocks::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { DenseBlocks::Free(p, size); }
  // The enabled Rigidbody2D this collider moves with, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // World bounding box of the shape as the transform is now.
  Rect bounds() const;
  bool OverlapPoint(Vec2 worldPoint) const;

  // Adds this collider's shapes in its local space; `out` maps them where they are needed.
  virtual void BuildShapes(ShapeList& out) const = 0;
  // Appends every shape field, so a change of any rebuilds the fixtures. By default the fields
  // the constructor's ShapeFields gives.
  virtual void AppendShapeKey(std::vector<float>& key) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // A shape of a few fields writes them to `out` (room for kShapeFields) and returns how many.
  static constexpr int kShapeFields = 4;
  using ShapeFields = int (*)(const Collider2D& self, float* out);
  Collider2D() = default;
  explicit Collider2D(ShapeFields shapeFields) : shapeFields_(shapeFields) {}

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  std::vector<float> key_;      // shape fields and body-space placement the fixtures were built from
  std::vector<float> nearKey_;  // last key within tolerance of key_
  // attachedRigidbody() as last found, valid while no object was re-parented and no body was
  // created, destroyed, enabled or disabled since.
  mutable Ref<Rigidbody2D> attached_;
  mutable uint64_t attachedStamp_ = 0;
  // What toBody_ was computed from, for a root object: its local pose and the body's pose.
  // Unchanged (bodies at rest, static colliders) means toBody_ still holds.
  struct PoseInputs {
    Vec3 position, scale;
    float rotation = 0;
    float bodyX = 0, bodyY = 0, bodyCos = 0, bodySin = 0;
    const b2Body* body = nullptr;
    bool operator==(const PoseInputs&) const = default;
  };
  PoseInputs poseInputs_;
  Affine2 toBody_;
  bool registered_ = false;
  // Read by every sync: kept next to the fields below and the derived shape's fields.
  Ref<Rigidbody2D> carrier_;
  b2Body* body_ = nullptr;     // body carrying the fixtures
  b2Body* ownBody_ = nullptr;  // static body of a collider without a Rigidbody2D
  std::vector<b2Fixture*> fixtures_;
  // Kept in the object rather than reached through its virtual table: a sync reads the fields
  // of every collider, and this way finds them all in the same few cache lines.
  ShapeFields shapeFields_ = nullptr;

 public:
  // Last in the class, so the shape fields of the derived class follow them in memory.
  bool isTrigger = false;
  Vec2 offset;  // local units
  float density = 1;
  // Null: the attached body's material, else the default one.
  std::shared_ptr<PhysicsMaterial2D> sharedMaterial;
};

}  // namespace engine
