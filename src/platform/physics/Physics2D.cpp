#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {
// Longest ray handed to Box2D; "infinite" rays stop here (world units).
constexpr float kMaxRayLength = 1e5f;

bool InMask(const Collider2D* c, int mask) {
  return (static_cast<unsigned>(mask) >> c->gameObject()->Layer()) & 1u;
}

bool Eligible(const Collider2D* c, int mask) {
  return c && InMask(c, mask) && (Physics2D::queriesHitTriggers || !c->isTrigger);
}

bool ObjectOrder(const Collider2D* x, const Collider2D* y) {
  ObjectId a = x->Id(), b = y->Id();
  return a.slot != b.slot ? a.slot < b.slot : a.generation < b.generation;
}

class RayCollector : public b2RayCastCallback {
 public:
  explicit RayCollector(int mask) : mask_(mask) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = PhysicsWorld::ColliderOf(f);
    if (!Eligible(c, mask_)) return -1;  // pass through
    auto it = best.find(c);
    if (it == best.end() || fraction < it->second.fraction)
      best[c] = {c, nullptr, {point.x, point.y}, {normal.x, normal.y}, 0, fraction};
    return 1;  // keep going: all hits are wanted and sorted after
  }
  std::map<Collider2D*, RaycastHit2D> best;

 private:
  int mask_;
};

class AabbCollector : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
  std::vector<b2Fixture*> found;
};

std::vector<Collider2D*> Sorted(std::vector<Collider2D*> v) {
  std::sort(v.begin(), v.end(), ObjectOrder);
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}
}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> hits;
  Vec2 dir = direction.Normalized();
  if (dir.SqrLength() == 0 || !(distance >= 0)) return hits;
  float length = std::min(distance, kMaxRayLength);
  PhysicsWorld& world = PhysicsWorld::Get();
  world.Sync();

  std::map<Collider2D*, RaycastHit2D> found;
  if (length > 0) {
    RayCollector rays(layerMask);
    Vec2 end = origin + dir * length;
    world.Box2D().RayCast(&rays, {origin.x, origin.y}, {end.x, end.y});
    found = std::move(rays.best);
    for (auto& [c, h] : found) h.distance = h.fraction * length;
  }
  // Box2D does not report shapes that contain the origin.
  if (queriesStartInColliders) {
    for (Collider2D* c : OverlapPointAll(origin, layerMask)) found[c] = {c, nullptr, origin, -dir, 0, 0};
  } else {
    for (Collider2D* c : OverlapPointAll(origin, layerMask)) found.erase(c);
  }
  for (auto& [c, h] : found) {
    h.rigidbody = c->attachedRigidbody();
    hits.push_back(h);
  }
  std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : ObjectOrder(a.collider, b.collider);
  });
  return hits;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  auto hits = RaycastAll(origin, direction, distance, layerMask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, int layerMask) {
  PhysicsWorld& world = PhysicsWorld::Get();
  world.Sync();
  b2CircleShape circle;
  circle.m_p = {point.x, point.y};
  circle.m_radius = std::max(radius, 0.f);
  AabbCollector query;
  b2AABB box;
  box.lowerBound = {point.x - circle.m_radius, point.y - circle.m_radius};
  box.upperBound = {point.x + circle.m_radius, point.y + circle.m_radius};
  world.Box2D().QueryAABB(&query, box);
  b2Transform identity;
  identity.SetIdentity();
  std::vector<Collider2D*> out;
  for (b2Fixture* f : query.found) {
    Collider2D* c = PhysicsWorld::ColliderOf(f);
    if (!Eligible(c, layerMask)) continue;
    if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) out.push_back(c);
  }
  return Sorted(std::move(out));
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, int layerMask) {
  auto all = OverlapCircleAll(point, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
  PhysicsWorld& world = PhysicsWorld::Get();
  world.Sync();
  AabbCollector query;
  b2AABB box;
  box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
  box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
  world.Box2D().QueryAABB(&query, box);
  std::vector<Collider2D*> out;
  for (b2Fixture* f : query.found) {
    Collider2D* c = PhysicsWorld::ColliderOf(f);
    if (Eligible(c, layerMask) && f->TestPoint({point.x, point.y})) out.push_back(c);
  }
  return Sorted(std::move(out));
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  PhysicsWorld& world = PhysicsWorld::Get();
  world.Settings().SetIgnoreCollision(layerA, layerB, ignore);
  world.RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  return PhysicsWorld::Get().Settings().IgnoresCollision(layerA, layerB);
}

Vec2 Physics2D::Gravity() { return PhysicsWorld::Get().Gravity(); }
void Physics2D::SetGravity(Vec2 gravity) { PhysicsWorld::Get().SetGravity(gravity); }

}  // namespace engine
