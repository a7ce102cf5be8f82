/*
 * Answers ray, circle and point queries with Box2D and turns the fixtures found into colliders.
 * Each query first calls Sync() so that moved transforms count, collects candidate fixtures,
 * filters them by layer and trigger rule, and then reduces them to one entry per collider in a
 * repeatable order. The single-result queries run the full query and take its first entry. The
 * collision matrix and gravity are passed on to the PhysicsWorld.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {
// Longest ray handed to Box2D; "infinite" rays stop here (world units).
constexpr float kMaxRayLength = 1e5f;

// The shift is done unsigned so that AllLayers (-1) yields 1 for layers 0 to 31.
// DefaultRaycastLayers has only bit 2 clear, so layer 2 yields 0.
bool InMask(const Collider2D* c, int mask) {
  return (static_cast<unsigned>(mask) >> c->gameObject()->Layer()) & 1u;
}

bool Eligible(const Collider2D* c, int mask) {
  return c && InMask(c, mask) && (Physics2D::queriesHitTriggers || !c->isTrigger);
}

// Ordering by id instead of by pointer keeps results independent of where colliders lie in memory.
bool ObjectOrder(const Collider2D* x, const Collider2D* y) {
  ObjectId a = x->Id(), b = y->Id();
  return a.slot != b.slot ? a.slot < b.slot : a.generation < b.generation;
}

// Nearest hit per collider, written straight into the caller's list (hits along one ray are few).
class RayCollector : public b2RayCastCallback {
 public:
  RayCollector(int mask, std::vector<RaycastHit2D>& hits) : mask_(mask), hits_(hits) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = PhysicsWorld::ColliderOf(f);
    if (!Eligible(c, mask_)) return -1;  // pass through
    // The body and distance are placeholders here; RaycastNonAlloc fills them in once the ray is
    // done.
    RaycastHit2D hit{c, nullptr, {point.x, point.y}, {normal.x, normal.y}, 0, fraction};
    // A collider can own several fixtures, as a capsule does, and Box2D reports them in no
    // particular order along the ray, so the smallest fraction has to be kept.
    auto it =
        std::find_if(hits_.begin(), hits_.end(), [c](const RaycastHit2D& h) { return h.collider == c; });
    if (it == hits_.end())
      hits_.push_back(hit);
    else if (fraction < it->fraction)
      *it = hit;
    return 1;  // keep going: all hits are wanted and sorted after
  }

 private:
  int mask_;
  std::vector<RaycastHit2D>& hits_;
};

// Collects into a buffer reused by every query (a query finishes before the next one starts),
// so queries made each frame allocate nothing once it has grown.
class AabbCollector : public b2QueryCallback {
 public:
  // Clears the one shared buffer, so creating a second collector while the results of the first
  // are being walked would wipe them. The function passed to ForEachAt must therefore not start
  // another query.
  AabbCollector() : found(Scratch()) { found.clear(); }
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
  std::vector<b2Fixture*>& found;

 private:
  static std::vector<b2Fixture*>& Scratch() {
    static std::vector<b2Fixture*> buffer;
    return buffer;
  }
};

// Calls f(collider) for each eligible collider containing the point (a collider may come twice).
template <class F>
void ForEachAt(Vec2 point, int layerMask, F&& f) {
  AabbCollector query;
  b2AABB box;
  // The tiny box only gathers candidates by their bounding boxes; TestPoint below decides whether
  // the point is really inside.
  box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
  box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
  PhysicsWorld::Get().Box2D().QueryAABB(&query, box);
  for (b2Fixture* fixture : query.found) {
    Collider2D* c = PhysicsWorld::ColliderOf(fixture);
    if (Eligible(c, layerMask) && fixture->TestPoint({point.x, point.y})) f(c);
  }
}

std::vector<Collider2D*> Sorted(std::vector<Collider2D*> v) {
  // Sorting comes first because unique() drops only neighbouring duplicates.
  std::sort(v.begin(), v.end(), ObjectOrder);
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}
}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> hits;
  RaycastNonAlloc(origin, direction, distance, hits, layerMask);
  return hits;
}

size_t Physics2D::RaycastNonAlloc(Vec2 origin, Vec2 direction, float distance,
                                  std::vector<RaycastHit2D>& hits, int layerMask) {
  hits.clear();
  Vec2 dir = direction.Normalized();
  // Written as a negation so that a NaN distance is refused along with a negative one; hits is
  // already empty by then.
  if (dir.SqrLength() == 0 || !(distance >= 0)) return 0;
  float length = std::min(distance, kMaxRayLength);
  PhysicsWorld& world = PhysicsWorld::Get();
  world.Sync();

  // Box2D needs a ray with some length. At distance 0 only the colliders around the origin are
  // reported.
  if (length > 0) {
    RayCollector rays(layerMask, hits);
    Vec2 end = origin + dir * length;
    world.Box2D().RayCast(&rays, {origin.x, origin.y}, {end.x, end.y});
    // Fractions run from 0 to 1 along the cut-off ray: 0.25 of a length of 8 is a distance of 2.
    for (RaycastHit2D& h : hits) h.distance = h.fraction * length;
  }
  // Box2D does not report shapes that contain the origin.
  ForEachAt(origin, layerMask, [&](Collider2D* c) {
    auto it = std::find_if(hits.begin(), hits.end(), [c](const RaycastHit2D& h) { return h.collider == c; });
    if (!queriesStartInColliders) {
      // A ray that starts inside one part of a collider can still hit another part of it, so that
      // hit is removed too. A collider that comes twice finds nothing left to erase.
      if (it != hits.end()) hits.erase(it);
    } else if (it == hits.end()) {
      hits.push_back({c, nullptr, origin, -dir, 0, 0});
    } else {
      *it = {c, nullptr, origin, -dir, 0, 0};
    }
  });
  // Done once the list is final, so that hits added at the origin get their body too.
  for (RaycastHit2D& h : hits) h.rigidbody = h.collider->attachedRigidbody();
  // Colliders hit at the same fraction, such as several around the origin, fall back to id order.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : ObjectOrder(a.collider, b.collider);
  });
  return hits.size();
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
  // A negative radius counts as 0.
  circle.m_radius = std::max(radius, 0.f);
  AabbCollector query;
  b2AABB box;
  box.lowerBound = {point.x - circle.m_radius, point.y - circle.m_radius};
  box.upperBound = {point.x + circle.m_radius, point.y + circle.m_radius};
  world.Box2D().QueryAABB(&query, box);
  // The circle's centre is already in world units, so only the fixture needs its body's transform.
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
  // The first in id order, not the one nearest to the point.
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
  PhysicsWorld::Get().Sync();
  std::vector<Collider2D*> out;
  ForEachAt(point, layerMask, [&](Collider2D* c) { out.push_back(c); });
  return Sorted(std::move(out));
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  PhysicsWorld& world = PhysicsWorld::Get();
  // The matrix changes before the refilter, so that the refilter works with the new rule.
  world.Settings().SetIgnoreCollision(layerA, layerB, ignore);
  world.RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  return PhysicsWorld::Get().Settings().IgnoresCollision(layerA, layerB);
}

Vec2 Physics2D::Gravity() { return PhysicsWorld::Get().Gravity(); }
void Physics2D::SetGravity(Vec2 gravity) { PhysicsWorld::Get().SetGravity(gravity); }

}  // namespace engine
