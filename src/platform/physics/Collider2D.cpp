/*
 * Finds the body a collider moves with, answers bounds and point tests, and ties the collider to
 * the PhysicsWorld. Both shape questions fill a temporary ShapeList through the derived class's
 * BuildShapes and the current transform, so they do not depend on the fixtures. Enabling adds the
 * collider to the world; disabling and destroying both ask for its removal.
 */
#include "platform/physics/Collider2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeList.h"

namespace engine {

static const bool kRegistered = ComponentType<Collider2D>("Collider2D")
                                    .Field("isTrigger", &Collider2D::isTrigger)
                                    .Field("offset", &Collider2D::offset)
                                    .Field("density", &Collider2D::density)
                                    .Field("sharedMaterial", &Collider2D::sharedMaterial)
                                    .Register();

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Both counters only grow, so their sum changes whenever either does.
  uint64_t stamp = Transform::ParentChanges() + Rigidbody2D::Changes() + 1;
  // The + 1 above keeps the first stamp from equalling the initial attachedStamp_ of 0, so the
  // first call does search. A null result is cached as well.
  if (stamp == attachedStamp_) {
    // The enabled flag can change without a hook while the object is inactive.
    Rigidbody2D* rb = attached_.Get();
    if (!rb || rb->Enabled()) return rb;
  }
  attachedStamp_ = stamp;
  attached_ = nullptr;
  // Starts at the collider's own object and goes up; a disabled body is passed over in favour of
  // one further up.
  for (const Transform* t = transform(); t; t = t->Parent())
    if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>(); rb && rb->Enabled()) {
      attached_ = rb;
      return rb;
    }
  return nullptr;
}

void Collider2D::AppendShapeKey(std::vector<float>& key) const {
  float fields[kShapeFields];
  // Without a ShapeFields function nothing is appended, so such a shape has to override this
  // method.
  int n = shapeFields_ ? shapeFields_(*this, fields) : 0;
  key.insert(key.end(), fields, fields + n);
}

Rect Collider2D::bounds() const {
  ShapeList shapes(transform()->LocalToWorld());
  BuildShapes(shapes);
  return shapes.Bounds();
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  if (!IsActiveAndEnabled()) return false;
  ShapeList shapes(transform()->LocalToWorld());
  BuildShapes(shapes);
  return shapes.Contains(worldPoint);
}

void Collider2D::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider2D::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(this);
}

void Collider2D::OnDestroy() {
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(this);
}

}  // namespace engine
