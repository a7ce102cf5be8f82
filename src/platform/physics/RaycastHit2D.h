#pragma once
// One result of Physics2D::Raycast: the collider hit, where, the surface normal there and how far
// along the ray. Converts to false when nothing was hit. Pointers are valid for this frame only.
#include "platform/engine/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;  // world units from the origin
  float fraction = 0;  // distance / ray length

  explicit operator bool() const { return collider != nullptr; }
  GameObject* gameObject() const;
};

}  // namespace engine
