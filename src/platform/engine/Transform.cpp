/*
 * Stores each pose relative to the parent and works out world values by walking up the parent
 * chain on every call, with no caching. World setters do the reverse, converting through the
 * current parent before storing. Pose writes bump counters that let callers detect changes, and
 * edits to a child list assert that nobody is iterating it.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/Assert.h"
#include "platform/engine/GameObject.h"

namespace engine {

Affine2 Transform::LocalMatrix() const {
  return Affine2::TRS(localPosition_.xy(), localRotation_, localScale_.xy());
}

Affine2 Transform::LocalToWorld() const {
  Affine2 m = LocalMatrix();
  // Each ancestor multiplies from the left, so a point passes through this transform first and the
  // root last.
  for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

Vec3 Transform::Position() const {
  if (!parent_) return localPosition_;
  Vec2 xy = parent_->LocalToWorld().Apply(localPosition_.xy());
  // z bypasses the 2D matrix, so parent scale and rotation do not touch it: local 3 under a parent
  // at 2 gives 5.
  return {xy, parent_->Position().z + localPosition_.z};
}

void Transform::SetPosition(Vec3 world) {
  NotePoseWrite();
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  Vec2 xy = parent_->WorldToLocal().Apply(world.xy());
  localPosition_ = {xy, world.z - parent_->Position().z};
}

float Transform::Rotation() const {
  float r = localRotation_;
  // The sum is not wrapped: 270 under a parent at 180 gives 450.
  for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  NotePoseWrite();
  localRotation_ = worldDegrees - (parent_ ? parent_->Rotation() : 0.f);
}

// Multiplies the scales axis by axis and leaves rotation out of account.
Vec3 Transform::LossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_)
    s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

Vec2 Transform::Right() const { return LocalToWorld().ApplyVector({1, 0}).Normalized(); }
Vec2 Transform::Up() const { return LocalToWorld().ApplyVector({0, 1}).Normalized(); }

void Transform::DetachFromParent() {
  if (!parent_) return;
  PP_ASSERT(parent_->iterating_ == 0,
            "a child list was changed while it is iterated; collect the children first");
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
  ++poseWritesAnywhere_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Checked before any link changes, because the upward walks would never end on a cycle.
  PP_ASSERT(!parent || (parent != this && !parent->IsChildOf(this)),
            "SetParent would make a cycle; pick a parent outside this object's subtree");
  PP_ASSERT(!parent || parent->iterating_ == 0,
            "a child list was changed while it is iterated; collect the children first");
  // World values depend on the old parent links, so they must be read before detaching.
  Vec3 pos = Position();
  float rot = Rotation();
  Vec3 scale = LossyScale();
  bool wasActive = owner_->ActiveInHierarchy();
  DetachFromParent();
  parent_ = parent;
  ++parentChanges_;
  NotePoseWrite();
  if (parent) parent->children_.push_back(this);
  if (worldPositionStays) {
    // Needs parent_ to be the new parent already, as the setters convert through it.
    SetPosition(pos);
    SetRotation(rot);
    Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
    // World scale 6 under a parent scale of 3 stores 2; a zero parent scale keeps the world value
    // instead of dividing by zero.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
  }
  owner_->OnParentChanged(wasActive);
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  PP_ASSERT(index >= 0 && index < ChildCount(), "child index out of range; check ChildCount()");
  return children_[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  PP_ASSERT(parent_->iterating_ == 0,
            "a child list was changed while it is iterated; collect the children first");
  auto& sib = parent_->children_;
  // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C.
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

// The oversized index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// An empty path returns this transform. Each step takes the first sibling with a matching name and
// never backtracks, so "A/B" yields null if the first A has no B, even when a second A does.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->owner_->Name() == name) {
        next = c;
        break;
      }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

// A transform counts as its own child here, and a null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == other) return true;
  return false;
}

}  // namespace engine
