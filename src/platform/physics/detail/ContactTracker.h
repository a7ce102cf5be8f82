#pragma once
// Knows which collider pairs touch. After each step it reads Box2D's contacts (pairs with a
// dynamic body) and tests the pairs Box2D never pairs (triggers and kinematic bodies against
// static or kinematic colliders, so transform-driven colliders are seen), turns the difference
// from the previous step into enter, stay and exit calls and delivers them, with the world
// unlocked, to the components of both objects and of their bodies' objects.
#include <box2d/box2d.h>

#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Collider2D;
class PhysicsWorld;

class ContactTracker : public b2ContactFilter, public b2ContactListener {
 public:
  explicit ContactTracker(PhysicsWorld& world) : world_(world) {}

  // After a step: find touching pairs and deliver enter/stay/exit.
  void Update();
  // Ends the collider's contacts now: exit goes to the other side, and to the collider's own
  // object too when only the collider was disabled (its object stays active).
  void RemoveCollider(Collider2D* c);

  // Box2D callbacks (world locked: record only).
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;

 private:
  struct Key {
    uint64_t a = 0, b = 0;
    auto operator<=>(const Key&) const = default;
  };
  struct Pair {
    Ref<Collider2D> a, b;  // a has the lower key
    bool trigger = false;
    std::vector<Vec2> points;
    Vec2 normal;            // from a toward b
    Vec2 relativeVelocity;  // b's velocity minus a's
  };
  enum class Phase { Enter, Stay, Exit };
  struct Event {
    Phase phase;
    Key key;
    Pair pair;
  };

  static Key KeyOf(const Collider2D* x, const Collider2D* y);
  Pair& Touch(std::map<Key, Pair>& into, Collider2D* x, Collider2D* y, bool trigger);
  void CollectBox2D(std::map<Key, Pair>& into);
  void CollectUnpaired(std::map<Key, Pair>& into);
  void Deliver(const Event& e);
  void DeliverSide(Phase phase, const Pair& pair, bool selfIsA);

  PhysicsWorld& world_;
  std::map<Key, Pair> touching_;
  std::map<Key, Vec2> impactVelocity_;  // recorded when a solid contact began in the step
};

}  // namespace engine
