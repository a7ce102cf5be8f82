/*
 * Finds the colliders at a point in two passes: a tiny box query on the world's Box2D tree gathers
 * candidates, each once, then an exact test drops those that do not contain the point. The sync
 * comes first, so both passes work from current transforms and fields.
 */
#include "platform/physics/PointQuery.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

class Candidates : public b2QueryCallback {
 public:
  explicit Candidates(std::vector<Collider2D*>& out) : out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c = PhysicsWorld::ColliderOf(f);
    // A collider with several fixtures is reported once per fixture.
    if (c && std::find(out_.begin(), out_.end(), c) == out_.end()) out_.push_back(c);
    // True keeps the query going; false would end it at this fixture.
    return true;
  }

 private:
  std::vector<Collider2D*>& out_;
};

}  // namespace

void CollidersContaining(Vec2 point, std::vector<Collider2D*>& out) {
  out.clear();
  PhysicsWorld* world = PhysicsWorld::Find();
  if (!world) return;
  world->Sync();
  Candidates query(out);
  b2AABB box;
  box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
  box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
  world->Box2D().QueryAABB(&query, box);
  std::erase_if(out, [&](const Collider2D* c) { return !c->OverlapPoint(point); });
}

}  // namespace engine
