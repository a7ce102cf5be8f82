#include "platform/physics/detail/ContactTracker.h"

#include <box2d/b2_distance.h>

#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {
uint64_t Packed(const Collider2D* c) {
  ObjectId id = c->Id();
  return (uint64_t(id.slot) << 32) | id.generation;
}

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

ContactTracker::Key ContactTracker::KeyOf(const Collider2D* x, const Collider2D* y) {
  uint64_t a = Packed(x), b = Packed(y);
  return a < b ? Key{a, b} : Key{b, a};
}

bool ContactTracker::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  Collider2D* a = PhysicsWorld::ColliderOf(fa);
  Collider2D* b = PhysicsWorld::ColliderOf(fb);
  return a && b && world_.PairReported(*a, *b);
}

void ContactTracker::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  if (fa->IsSensor() || fb->IsSensor()) return;
  Collider2D* a = PhysicsWorld::ColliderOf(fa);
  Collider2D* b = PhysicsWorld::ColliderOf(fb);
  Vec2 rel = V(fb->GetBody()->GetLinearVelocity()) - V(fa->GetBody()->GetLinearVelocity());
  Key key = KeyOf(a, b);
  impactVelocity_[key] = Packed(a) == key.a ? rel : -rel;
}

ContactTracker::Pair& ContactTracker::Touch(std::map<Key, Pair>& into, Collider2D* x, Collider2D* y,
                                            bool trigger) {
  Key key = KeyOf(x, y);
  auto [it, fresh] = into.try_emplace(key);
  Pair& p = it->second;
  if (fresh) {
    bool xFirst = Packed(x) == key.a;
    p.a = xFirst ? x : y;
    p.b = xFirst ? y : x;
    p.trigger = trigger;
  }
  p.trigger = p.trigger || trigger;
  return p;
}

void ContactTracker::CollectBox2D(std::map<Key, Pair>& into) {
  for (b2Contact* c = world_.Box2D().GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    Collider2D* a = PhysicsWorld::ColliderOf(fa);
    Collider2D* b = PhysicsWorld::ColliderOf(fb);
    if (!a || !b) continue;
    bool trigger = fa->IsSensor() || fb->IsSensor();
    Pair& p = Touch(into, a, b, trigger);
    if (trigger) continue;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    bool aFirst = p.a.Get() == a;
    Vec2 n = V(wm.normal);
    if (p.points.empty()) {
      p.normal = aFirst ? n : -n;
      p.relativeVelocity = V(fb->GetBody()->GetLinearVelocity()) - V(fa->GetBody()->GetLinearVelocity());
      if (!aFirst) p.relativeVelocity = -p.relativeVelocity;
    }
    for (int i = 0; i < c->GetManifold()->pointCount; ++i) p.points.push_back(V(wm.points[i]));
  }
}

void ContactTracker::CollectUnpaired(std::map<Key, Pair>& into) {
  // Box2D pairs only shapes where one body is dynamic; the rest is tested here, starting from
  // the colliders that can take part in such a pair.
  std::vector<b2Fixture*> found;
  OverlapQuery query(found);
  for (Collider2D* c : world_.Colliders()) {
    if (!c->body_ || c->fixtures_.empty() || !c->body_->IsEnabled()) continue;
    b2BodyType type = c->body_->GetType();
    if (type == b2_dynamicBody || (!c->isTrigger && type != b2_kinematicBody)) continue;
    for (b2Fixture* f : c->fixtures_) {
      found.clear();
      world_.Box2D().QueryAABB(&query, f->GetAABB(0));
      for (b2Fixture* g : found) {
        if (g->GetBody() == f->GetBody() || g->GetBody()->GetType() == b2_dynamicBody) continue;
        Collider2D* other = PhysicsWorld::ColliderOf(g);
        if (!other || other == c || !world_.PairReported(*c, *other)) continue;
        const b2Transform& xf = f->GetBody()->GetTransform();
        const b2Transform& xg = g->GetBody()->GetTransform();
        if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, xf, xg)) continue;
        bool trigger = c->isTrigger || other->isTrigger;
        Pair& p = Touch(into, c, other, trigger);
        if (trigger || !p.points.empty()) continue;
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
        bool cFirst = p.a.Get() == c;
        Vec2 n = (CenterOf(g) - CenterOf(f)).Normalized();
        p.normal = cFirst ? n : -n;
        p.points.push_back(V(out.pointA));
        Vec2 rel = V(g->GetBody()->GetLinearVelocity()) - V(f->GetBody()->GetLinearVelocity());
        p.relativeVelocity = cFirst ? rel : -rel;
      }
    }
  }
}

void ContactTracker::Update() {
  std::map<Key, Pair> now;
  CollectBox2D(now);
  CollectUnpaired(now);
  for (auto& [key, p] : now)
    if (auto it = impactVelocity_.find(key); it != impactVelocity_.end() && !p.trigger)
      p.relativeVelocity = it->second;
  impactVelocity_.clear();

  std::vector<Event> events;
  for (auto& [key, old] : touching_) {
    auto it = now.find(key);
    if (it == now.end() || it->second.trigger != old.trigger) events.push_back({Phase::Exit, key, old});
  }
  for (auto& [key, p] : now) {
    auto it = touching_.find(key);
    bool same = it != touching_.end() && it->second.trigger == p.trigger;
    events.push_back({same ? Phase::Stay : Phase::Enter, key, p});
  }
  touching_ = std::move(now);
  for (const Event& e : events) {
    // A callback earlier in this loop may have ended the pair (collider disabled or destroyed).
    if (e.phase != Phase::Exit) {
      auto it = touching_.find(e.key);
      if (it == touching_.end() || it->second.trigger != e.pair.trigger) continue;
    }
    Deliver(e);
  }
}

void ContactTracker::RemoveCollider(Collider2D* c) {
  std::vector<Pair> ended;
  uint64_t id = Packed(c);
  for (auto it = touching_.begin(); it != touching_.end();) {
    if (it->first.a == id || it->first.b == id) {
      ended.push_back(std::move(it->second));
      it = touching_.erase(it);
    } else {
      ++it;
    }
  }
  // Disabled by itself: its object is still active and hears the exit. Destroyed or
  // deactivated: only the other side does.
  bool ownSideHears = !c->Enabled() && c->gameObject()->ActiveInHierarchy();
  for (Pair& p : ended) {
    bool cIsA = p.a.Get() == c;
    DeliverSide(Phase::Exit, p, !cIsA);
    if (ownSideHears) DeliverSide(Phase::Exit, p, cIsA);
  }
}

void ContactTracker::Deliver(const Event& e) {
  DeliverSide(e.phase, e.pair, true);
  DeliverSide(e.phase, e.pair, false);
}

void ContactTracker::DeliverSide(Phase phase, const Pair& pair, bool selfIsA) {
  const Ref<Collider2D>& selfRef = selfIsA ? pair.a : pair.b;
  const Ref<Collider2D>& otherRef = selfIsA ? pair.b : pair.a;
  Collider2D* self = selfRef.Get();
  Collider2D* other = otherRef.Get();
  if (!self || !other) return;
  std::vector<Ref<GameObject>> receivers{self->gameObject()};
  if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
    receivers.emplace_back(rb->gameObject());

  for (const Ref<GameObject>& objRef : receivers) {
    GameObject* obj = objRef.Get();
    if (!obj || !obj->ActiveInHierarchy()) continue;
    // Like the editor engine the game was written for, disabled components hear contacts too
    // (so they can enable themselves); inactive objects do not.
    std::vector<Ref<Component>> comps;
    for (auto& c : obj->Components()) comps.emplace_back(c.get());
    for (const Ref<Component>& compRef : comps) {
      Component* comp = compRef.Get();
      self = selfRef.Get();
      other = otherRef.Get();
      if (!comp || !self || !other) continue;
      if (pair.trigger) {
        switch (phase) {
          case Phase::Enter:
            Engine::Guard("OnTriggerEnter2D", [&] { comp->OnTriggerEnter2D(other); });
            break;
          case Phase::Stay:
            Engine::Guard("OnTriggerStay2D", [&] { comp->OnTriggerStay2D(other); });
            break;
          case Phase::Exit:
            Engine::Guard("OnTriggerExit2D", [&] { comp->OnTriggerExit2D(other); });
            break;
        }
        continue;
      }
      Collision2D col;
      col.collider = other;
      col.otherCollider = self;
      col.rigidbody = other->attachedRigidbody();
      col.gameObject = other->gameObject();
      if (phase != Phase::Exit) {
        col.contacts = pair.points;
        col.point = pair.points.empty() ? Vec2{} : pair.points.front();
        col.normal = selfIsA ? -pair.normal : pair.normal;
      }
      col.relativeVelocity = selfIsA ? pair.relativeVelocity : -pair.relativeVelocity;
      switch (phase) {
        case Phase::Enter:
          Engine::Guard("OnCollisionEnter2D", [&] { comp->OnCollisionEnter2D(col); });
          break;
        case Phase::Stay:
          Engine::Guard("OnCollisionStay2D", [&] { comp->OnCollisionStay2D(col); });
          break;
        case Phase::Exit:
          Engine::Guard("OnCollisionExit2D", [&] { comp->OnCollisionExit2D(col); });
          break;
      }
    }
  }
}

}  // namespace engine
