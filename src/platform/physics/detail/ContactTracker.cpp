#include "platform/physics/detail/ContactTracker.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {
uint64_t Packed(ObjectId id) { return (uint64_t(id.slot) << 32) | id.generation; }
uint64_t Packed(const Collider2D* c) { return Packed(c->Id()); }
ObjectId Unpacked(uint64_t k) { return {uint32_t(k >> 32), uint32_t(k)}; }

template <class T>
T* Resolve(ObjectId id) {
  return static_cast<T*>(Object::Resolve(id));
}
Collider2D* ColliderAt(uint64_t packed) { return Resolve<Collider2D>(Unpacked(packed)); }

Vec2 V(b2Vec2 v) { return {v.x, v.y}; }

Vec2 CenterOf(const b2Fixture* f) {
  b2AABB box = f->GetAABB(0);
  return V(box.GetCenter());
}

class OverlapQuery : public b2QueryCallback {
 public:
  explicit OverlapQuery(std::vector<b2Fixture*>& out) : out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    out_.push_back(f);
    return true;
  }
  std::vector<b2Fixture*>& out_;
};
}  // namespace

ContactTracker::Key ContactTracker::KeyOf(const Collider2D* x, const Collider2D* y, bool trigger) {
  uint64_t a = Packed(x), b = Packed(y);
  return a < b ? Key{a, b, trigger} : Key{b, a, trigger};
}

ContactTracker::Pair* ContactTracker::Find(const Key& key) {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                             [](const Pair& p, const Key& k) { return p.key < k; });
  return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

ContactTracker::Pair& ContactTracker::Touch(Collider2D* x, Collider2D* y, bool trigger) {
  ++events_;
  Key key = KeyOf(x, y, trigger);
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                             [](const Pair& p, const Key& k) { return p.key < k; });
  bool xFirst = Packed(x) == key.a;
  Pair fresh;
  fresh.key = key;
  fresh.a = xFirst ? x : y;
  fresh.b = xFirst ? y : x;
  if (it == pairs_.end() || it->key != key) return *pairs_.insert(it, fresh);
  if (it->gone) *it = fresh;  // ended earlier in this delivery and touching again
  return *it;
}

bool ContactTracker::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  Collider2D* a = PhysicsWorld::ColliderOf(fa);
  Collider2D* b = PhysicsWorld::ColliderOf(fb);
  return a && b && world_.PairReported(*a, *b);
}

void ContactTracker::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = PhysicsWorld::ColliderOf(fa);
  Collider2D* b = PhysicsWorld::ColliderOf(fb);
  if (!a || !b) return;
  bool trigger = fa->IsSensor() || fb->IsSensor();
  Pair& p = Touch(a, b, trigger);
  ++p.touching;
  bool aFirst = p.a == a;
  p.bodyA = (aFirst ? fa : fb)->GetBody();
  p.bodyB = (aFirst ? fb : fa)->GetBody();
  if (trigger) return;
  // The velocity before the solver resolved the impact.
  Vec2 rel = V(fb->GetBody()->GetLinearVelocity()) - V(fa->GetBody()->GetLinearVelocity());
  p.impactVelocity = aFirst ? rel : -rel;
  p.impact = true;
}

void ContactTracker::EndContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = PhysicsWorld::ColliderOf(fa);
  Collider2D* b = PhysicsWorld::ColliderOf(fb);
  if (!a || !b) return;
  ++events_;
  if (Pair* p = Find(KeyOf(a, b, fa->IsSensor() || fb->IsSensor())); p && p->touching > 0) --p->touching;
}

void ContactTracker::CollectUnpaired() {
  // Box2D pairs only shapes where one body is dynamic; the rest is tested here, starting from
  // the colliders that can take part in such a pair (the step's Sync found them).
  OverlapQuery query(found_);
  for (Collider2D* c : world_.UnpairedCandidates()) {
    if (!c->body_ || c->fixtures_.empty() || !c->body_->IsEnabled()) continue;
    b2BodyType type = c->body_->GetType();
    if (type == b2_dynamicBody || (!c->isTrigger && type != b2_kinematicBody)) continue;
    for (b2Fixture* f : c->fixtures_) {
      found_.clear();
      world_.Box2D().QueryAABB(&query, f->GetAABB(0));
      for (b2Fixture* g : found_) {
        if (g->GetBody() == f->GetBody() || g->GetBody()->GetType() == b2_dynamicBody) continue;
        Collider2D* other = PhysicsWorld::ColliderOf(g);
        if (!other || other == c || !world_.PairReported(*c, *other)) continue;
        const b2Transform& xf = f->GetBody()->GetTransform();
        const b2Transform& xg = g->GetBody()->GetTransform();
        if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, xf, xg)) continue;
        bool trigger = c->isTrigger || other->isTrigger;
        Pair& p = Touch(c, other, trigger);
        if (p.unpairedStep == step_) continue;  // the first shape pair found speaks for the pair
        p.unpairedStep = step_;
        unpairedFound_ = true;
        if (trigger) continue;
        // Reported without a response: one closest point and the direction between centres.
        b2DistanceInput in;
        in.proxyA.Set(f->GetShape(), 0);
        in.proxyB.Set(g->GetShape(), 0);
        in.transformA = xf;
        in.transformB = xg;
        in.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        bool cFirst = p.a == c;
        Vec2 n = (CenterOf(g) - CenterOf(f)).Normalized();
        p.normal = cFirst ? n : -n;
        p.point = V(out.pointA);
        Vec2 rel = V(g->GetBody()->GetLinearVelocity()) - V(f->GetBody()->GetLinearVelocity());
        p.relativeVelocity = cFirst ? rel : -rel;
      }
    }
  }
}

void ContactTracker::Update(bool allAsleep) {
  ++step_;
  bool unpairedBefore = std::exchange(unpairedFound_, false);
  CollectUnpaired();
  bool quiet = allAsleep && quietBefore_ && events_ == 0 && !unpairedBefore && !unpairedFound_;
  quietBefore_ = allAsleep && !unpairedFound_;
  events_ = 0;
  if (quiet) return;
  // Counted so a settled world (every pair asleep) skips the delivery passes.
  size_t exits = 0, calls = 0, gone = 0;
  for (Pair& p : pairs_) {
    bool now = p.touching > 0 || p.unpairedStep == step_;
    // While touching, Box2D keeps the bodies of the pair's contacts. A sleeping body's velocity
    // is zero, so a pair of them needs no reads beyond the flags.
    bool asleep = p.touching > 0 && !p.bodyA->IsAwake() && !p.bodyB->IsAwake();
    if (p.touching > 0 && !p.key.trigger)
      p.relativeVelocity =
          asleep ? Vec2{} : V(p.bodyB->GetLinearVelocity()) - V(p.bodyA->GetLinearVelocity());
    if (p.impact && now && !p.key.trigger) p.relativeVelocity = p.impactVelocity;
    p.impact = false;
    if (p.reported && !now)
      p.phase = Phase::Exit, ++exits;
    else if (!p.reported && now)
      p.phase = Phase::Enter, ++calls;
    else if (now)
      // A pair at rest in Box2D's sleep (a static body never wakes) has nothing new to say.
      p.phase = asleep ? Phase::None : (++calls, Phase::Stay);
    else
      p.phase = Phase::None;
    p.reported = now;
    p.gone = !now;
    gone += !now;
  }
  // Every exit first, then enter and stay, each in key order. Calls may remove colliders (which
  // marks pairs gone) but never add pairs, so indices hold.
  ++delivering_;
  for (size_t i = 0; exits > 0 && i < pairs_.size(); ++i)
    if (pairs_[i].phase == Phase::Exit) Deliver(pairs_[i], Phase::Exit);
  for (size_t i = 0; (exits > 0 || calls > 0) && i < pairs_.size(); ++i) {
    Pair& p = pairs_[i];
    Phase phase = std::exchange(p.phase, Phase::None);
    if (phase != Phase::Enter && phase != Phase::Stay) continue;
    // Most pairs that stay (stones on stones) have nobody listening on either side. Asked at
    // delivery time: an earlier call may have added a listener.
    if (!p.gone && (phase == Phase::Enter || Heard(p, p.key.trigger ? kTriggerStay : kCollisionStay)))
      Deliver(p, phase);
  }
  --delivering_;
  // Calls may have removed colliders, whose pairs wait for this.
  if (delivering_ == 0 && (gone > 0 || exits > 0 || calls > 0)) Compact();
}

bool ContactTracker::Heard(const Pair& pair, uint8_t hook) {
  auto heardBy = [hook](const Collider2D& c) {
    const GameObject* own = c.gameObject();
    if (own->ContactHooksHeard() & hook) return true;
    if (!c.transform()->Parent()) return false;  // a body it moves with is on this object
    const Rigidbody2D* rb = c.attachedRigidbody();
    return rb && rb->gameObject() != own && (rb->gameObject()->ContactHooksHeard() & hook);
  };
  return heardBy(*pair.a) || heardBy(*pair.b);
}

void ContactTracker::Compact() {
  std::erase_if(pairs_, [](const Pair& p) { return p.gone; });
}

void ContactTracker::RemoveCollider(Collider2D* c) {
  ++events_;
  uint64_t id = Packed(c);
  // Every pair of the collider ends before any exit is heard; the mark tells this call's pairs
  // from those of a removal made by one of its callees.
  uint32_t mark = ++removals_;
  bool any = false;
  for (Pair& p : pairs_) {
    if (p.gone || (p.key.a != id && p.key.b != id)) continue;
    if (p.reported) p.removal = mark, any = true;
    p.gone = true;
    p.reported = false;
  }
  if (!any) {
    if (delivering_ == 0) Compact();
    return;
  }
  // Disabled by itself: its object is still active and hears the exit. Destroyed or
  // deactivated: only the other side does.
  bool ownSideHears = !c->Enabled() && c->gameObject()->ActiveInHierarchy();
  ++delivering_;
  for (size_t i = 0; i < pairs_.size(); ++i) {
    Pair& p = pairs_[i];
    if (p.removal != mark) continue;
    p.removal = 0;
    bool cIsA = p.key.a == id;
    DeliverSide(Phase::Exit, p, !cIsA);
    if (ownSideHears) DeliverSide(Phase::Exit, pairs_[i], cIsA);
  }
  --delivering_;
  if (delivering_ == 0) Compact();
}

void ContactTracker::Deliver(Pair& pair, Phase phase) {
  DeliverSide(phase, pair, true);
  DeliverSide(phase, pair, false);
}

void ContactTracker::DeliverSide(Phase phase, Pair& pair, bool selfIsA) {
  Collider2D* self = ColliderAt(selfIsA ? pair.key.a : pair.key.b);
  Collider2D* other = ColliderAt(selfIsA ? pair.key.b : pair.key.a);
  if (!self || !other) return;
  uint8_t hook = 0;
  switch (phase) {
    case Phase::Enter:
      hook = pair.key.trigger ? kTriggerEnter : kCollisionEnter;
      break;
    case Phase::Stay:
      hook = pair.key.trigger ? kTriggerStay : kCollisionStay;
      break;
    case Phase::Exit:
      hook = pair.key.trigger ? kTriggerExit : kCollisionExit;
      break;
    case Phase::None:
      return;
  }
  GameObject* own = self->gameObject();
  ObjectId bodyObject;
  if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != own)
    bodyObject = rb->gameObject()->Id();
  DeliverTo(own->Id(), hook, phase, pair, self, other, selfIsA);
  if (!bodyObject.IsNull()) DeliverTo(bodyObject, hook, phase, pair, self, other, selfIsA);
}

void ContactTracker::DeliverTo(ObjectId receiver, uint8_t hook, Phase phase, const Pair& pair,
                               Collider2D* self, Collider2D* other, bool selfIsA) {
  GameObject* obj = Resolve<GameObject>(receiver);
  if (!obj || !obj->ActiveInHierarchy()) return;
  // Like the editor engine the game was written for, disabled components hear contacts too
  // (so they can enable themselves); inactive objects do not. The callees are fixed before the
  // first call, which may add components.
  size_t base = callees_.size();
  for (auto& c : obj->Components())
    if (c->ContactHooks() & hook) callees_.push_back(c->Id());
  ObjectId selfId = self->Id(), otherId = other->Id();
  for (size_t i = base; i < callees_.size(); ++i) {
    Component* comp = Resolve<Component>(callees_[i]);
    self = Resolve<Collider2D>(selfId);
    other = Resolve<Collider2D>(otherId);
    if (!comp || !self || !other) continue;
    switch (hook) {
      case kTriggerEnter:
        Engine::Guard("OnTriggerEnter2D", [&] { comp->OnTriggerEnter2D(other); });
        break;
      case kTriggerStay:
        Engine::Guard("OnTriggerStay2D", [&] { comp->OnTriggerStay2D(other); });
        break;
      case kTriggerExit:
        Engine::Guard("OnTriggerExit2D", [&] { comp->OnTriggerExit2D(other); });
        break;
      case kCollisionEnter: {
        Collision2D col = CollisionFor(phase, pair, self, other, selfIsA);
        Engine::Guard("OnCollisionEnter2D", [&] { comp->OnCollisionEnter2D(col); });
        break;
      }
      case kCollisionStay: {
        Collision2D col = CollisionFor(phase, pair, self, other, selfIsA);
        Engine::Guard("OnCollisionStay2D", [&] { comp->OnCollisionStay2D(col); });
        break;
      }
      case kCollisionExit: {
        Collision2D col = CollisionFor(phase, pair, self, other, selfIsA);
        Engine::Guard("OnCollisionExit2D", [&] { comp->OnCollisionExit2D(col); });
        break;
      }
    }
  }
  callees_.resize(base);
}

Collision2D ContactTracker::CollisionFor(Phase phase, const Pair& pair, Collider2D* self, Collider2D* other,
                                         bool selfIsA) {
  // Nested deliveries (a callee removing a collider) are exits, which carry no points, so
  // points_ stays put while a call is out.
  Collision2D col;
  col.collider = other;
  col.otherCollider = self;
  col.rigidbody = other->attachedRigidbody();
  col.gameObject = other->gameObject();
  if (phase != Phase::Exit) {
    if (pair.unpairedStep == step_ && pair.touching == 0) {
      col.contacts = std::span<const Vec2>(&pair.point, 1);
      col.point = pair.point;
      col.normal = selfIsA ? -pair.normal : pair.normal;
    } else {
      FillPoints(pair);
      col.contacts = points_;
      col.point = points_.empty() ? Vec2{} : points_.front();
      col.normal = selfIsA ? -pointsNormal_ : pointsNormal_;
    }
  }
  col.relativeVelocity = selfIsA ? pair.relativeVelocity : -pair.relativeVelocity;
  return col;
}

void ContactTracker::FillPoints(const Pair& pair) {
  if (pointsStep_ == step_ && pointsOf_ == pair.key) return;
  pointsStep_ = step_;
  pointsOf_ = pair.key;
  points_.clear();
  pointsNormal_ = {};
  b2Body* body = pair.a->body_;
  if (!body || (body->GetType() == b2_staticBody && pair.b->body_)) body = pair.b->body_;
  if (!body) return;
  // A body's contact list keeps the world list's order (both newest first), so the first
  // touching contact found gives the normal, as it did from the world list.
  bool first = true;
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (!c->IsTouching()) continue;
    Collider2D* ca = PhysicsWorld::ColliderOf(c->GetFixtureA());
    Collider2D* cb = PhysicsWorld::ColliderOf(c->GetFixtureB());
    bool aFirst = ca == pair.a && cb == pair.b;
    if (!aFirst && !(ca == pair.b && cb == pair.a)) continue;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    if (first) pointsNormal_ = aFirst ? V(wm.normal) : -V(wm.normal);
    first = false;
    for (int i = 0; i < c->GetManifold()->pointCount; ++i) points_.push_back(V(wm.points[i]));
  }
}

}  // namespace engine
