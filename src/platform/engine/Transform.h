#pragma once
// Position, rotation about z (degrees) and scale of a GameObject, local to its parent, plus the
// parent/child links (order kept). Every GameObject owns exactly one Transform.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    NotePoseWrite();
  }
  float LocalRotation() const { return localRotation_; }  // degrees about z
  void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    NotePoseWrite();
  }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    NotePoseWrite();
  }

  // World values. z adds up along the chain; it only orders drawing.
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  void SetPositionX(float x) {
    Vec3 p = Position();
    p.x = x;
    SetPosition(p);
  }
  void SetPositionY(float y) {
    Vec3 p = Position();
    p.y = y;
    SetPosition(p);
  }
  float Rotation() const;  // degrees, sum of the chain
  void SetRotation(float worldDegrees);
  Vec3 LossyScale() const;

  // Moves by a world offset; rotates about its own z axis.
  void Translate(Vec2 worldDelta) { SetPosition(Position() + Vec3(worldDelta)); }
  void Rotate(float degrees) {
    localRotation_ += degrees;
    NotePoseWrite();
  }

  // Local x and y axes in world space, unit length.
  Vec2 Right() const;
  Vec2 Up() const;

  Affine2 LocalMatrix() const;
  Affine2 LocalToWorld() const;
  Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
  Vec2 TransformDirection(Vec2 local) const { return local.Rotated(Rotation()); }

  Transform* Parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the local values are.
  // Refused (assert) while the old or new parent's children are being iterated.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // Counts re-parentings anywhere, so lookups up the parent chain can be cached.
  static uint64_t ParentChanges() { return parentChanges_; }
  // Counts writes to any transform's pose and re-parentings, so a caller that saw the same
  // count before knows no world pose changed in between.
  static uint64_t PoseWritesAnywhere() { return poseWritesAnywhere_; }
  // Grows with every write to the local pose of this transform or one of its parents (for the
  // same chain of parents), so a caller can tell its world pose cannot have changed.
  uint64_t PoseStamp() const {
    uint64_t n = poseWrites_;
    for (const Transform* p = parent_; p; p = p->parent_) n += p->poseWrites_;
    return n;
  }
  Transform* Root();
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Direct child by name, or a path "A/B/C" of names.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;

  // Guard used while code walks the child list; SetParent refuses to change it meanwhile.
  struct IterationGuard {
    explicit IterationGuard(const Transform& t) : t_(t) { ++t_.iterating_; }
    ~IterationGuard() { --t_.iterating_; }
    const Transform& t_;
  };

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  void NotePoseWrite() {
    ++poseWrites_;
    ++poseWritesAnywhere_;
  }
  uint64_t poseWrites_ = 0;
  mutable int iterating_ = 0;
  static inline uint64_t parentChanges_ = 0;
  static inline uint64_t poseWritesAnywhere_ = 0;
};

}  // namespace engine
