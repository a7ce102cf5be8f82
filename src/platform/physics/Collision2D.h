#pragma once
// What a component learns about a collision in OnCollisionEnter2D/Stay/Exit: the other collider
// and its body and object, seen from the receiving collider. Built fresh for every call; its
// pointers and contact points are valid during that call only.
#include <span>

#include "platform/engine/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // the receiving collider
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if any
  GameObject* gameObject = nullptr;     // the other collider's object
  Vec2 point;                           // first contact point, world units (zero on exit)
  Vec2 normal;                          // unit, from the other collider toward the receiver
  // Other body's velocity minus the receiver's, just before the step resolved the contact
  // (units per second).
  Vec2 relativeVelocity;
  std::span<const Vec2> contacts;  // every contact point (empty on exit)
};

}  // namespace engine
