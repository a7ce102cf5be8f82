#pragma once
// Knows which collider pairs touch. Box2D's begin/end callbacks keep a count of touching
// contacts per pair (pairs with a dynamic body); after each step a pass tests the pairs Box2D
// never pairs (triggers and kinematic bodies against static or kinematic colliders, so
// transform-driven colliders are seen). The set is kept in key order and updated in place; what
// changed since the previous step becomes enter, stay and exit calls, delivered with the world
// unlocked to the components of both objects and of their bodies' objects that override the hook.
#include <box2d/box2d.h>

#include <compare>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/physics/Collision2D.h"

namespace engine {

class Collider2D;
class Component;
class PhysicsWorld;

class ContactTracker : public b2ContactFilter, public b2ContactListener {
 public:
  explicit ContactTracker(PhysicsWorld& world) : world_(world) {}

  // After a step: find touching pairs and deliver enter/stay/exit. `allAsleep`: every body of
  // the world slept through the step.
  void Update(bool allAsleep = false);
  // Ends the collider's contacts now: exit goes to the other side, and to the collider's own
  // object too when only the collider was disabled (its object stays active).
  void RemoveCollider(Collider2D* c);

  // Box2D callbacks (world locked: record only).
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

 private:
  struct Key {
    uint64_t a = 0, b = 0;  // packed ids, a < b
    bool trigger = false;   // a pair that changes kind ends and begins anew
    auto operator<=>(const Key&) const = default;
  };
  enum class Phase : uint8_t { None, Enter, Stay, Exit };
  struct Pair {
    Key key;
    Collider2D* a = nullptr;  // valid while the pair is live: removal ends it first
    Collider2D* b = nullptr;
    b2Body* bodyA = nullptr;  // the bodies of a's and b's last begun Box2D contact
    b2Body* bodyB = nullptr;
    int touching = 0;        // Box2D contacts touching now
    long unpairedStep = -1;  // step in which the unpaired pass last found it
    bool reported = false;   // entered and not exited
    bool gone = false;       // ended; dropped after delivery
    bool impact = false;     // a solid contact began during this step
    Phase phase = Phase::None;
    uint32_t removal = 0;   // ended by this RemoveCollider call, exit not yet heard
    Vec2 relativeVelocity;  // b's velocity minus a's
    Vec2 impactVelocity;
    Vec2 point, normal;  // unpaired pairs only: one closest point, a toward b
  };

  static Key KeyOf(const Collider2D* x, const Collider2D* y, bool trigger);
  Pair* Find(const Key& key);
  Pair& Touch(Collider2D* x, Collider2D* y, bool trigger);
  void CollectUnpaired();
  void Deliver(Pair& pair, Phase phase);
  // Whether a component of either side's object, or of its body's object, overrides the hook.
  static bool Heard(const Pair& pair, uint8_t hook);
  void DeliverSide(Phase phase, Pair& pair, bool selfIsA);
  void DeliverTo(ObjectId receiver, uint8_t hook, Phase phase, const Pair& pair, Collider2D* self,
                 Collider2D* other, bool selfIsA);
  Collision2D CollisionFor(Phase phase, const Pair& pair, Collider2D* self, Collider2D* other, bool selfIsA);
  void FillPoints(const Pair& pair);
  void Compact();

  PhysicsWorld& world_;
  std::vector<Pair> pairs_;  // sorted by key
  long step_ = 0;
  int delivering_ = 0;  // > 0 while calls are out: removals only mark pairs gone
  uint32_t removals_ = 0;
  // A settled world: nothing began, ended or was removed since the last update, which also
  // found every body asleep and no unpaired pair, so each pair would come out as it is.
  long events_ = 0;
  bool quietBefore_ = false;
  bool unpairedFound_ = false;
  // Scratch kept between steps so a steady state allocates nothing.
  std::vector<b2Fixture*> found_;
  std::vector<ObjectId> callees_;  // stack of component snapshots, one slice per delivery
  std::vector<Vec2> points_;       // world points of the pair being delivered
  Key pointsOf_;
  long pointsStep_ = -1;
  Vec2 pointsNormal_;
};

}  // namespace engine
