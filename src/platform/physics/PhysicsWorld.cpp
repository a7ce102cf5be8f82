#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeList.h"
#include "platform/physics/detail/ContactTracker.h"

namespace engine {
namespace {
constexpr float kPoseEpsilon = 1e-5f;
constexpr float kDefaultFriction = 0.4f;

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  return b2_staticBody;
}

bool Near(float a, float b) { return std::fabs(a - b) <= kPoseEpsilon * (1 + std::fabs(a)); }
bool Near(Vec2 a, Vec2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

int Depth(const Transform* t) {
  int d = 0;
  for (const Transform* p = t->Parent(); p; p = p->Parent()) ++d;
  return d;
}

// Rigid pose (no scale) of a body, as an affine map.
Affine2 PoseOf(const b2Body* body) {
  const b2Transform& xf = body->GetTransform();
  return {xf.q.c, xf.q.s, -xf.q.s, xf.q.c, xf.p.x, xf.p.y};
}

class WakeQuery : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* f) override {
    if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
    return true;
  }
};
}  // namespace

PhysicsWorld::PhysicsWorld() {
  if (Engine* e = Engine::TryCurrent()) settings_.Load(e->ContentRoot() + "/physics.json");
  world_ = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  tracker_ = std::make_unique<ContactTracker>(*this);
  world_->SetContactFilter(tracker_.get());
  world_->SetContactListener(tracker_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Components outliving the world (never in a normal shutdown) must not touch freed bodies.
  for (Collider2D* c : colliders_) {
    c->fixtures_.clear();
    c->body_ = c->ownBody_ = nullptr;
    c->registered_ = false;
  }
  for (Rigidbody2D* rb : bodies_) {
    rb->body_ = nullptr;
    rb->registered_ = false;
  }
  for (HingeJoint2D* j : joints_) {
    j->joint_ = nullptr;
    j->registered_ = false;
  }
  world_.reset();
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().System<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() {
  Engine* e = Engine::TryCurrent();
  return e ? e->FindSystem<PhysicsWorld>() : nullptr;
}

Vec2 PhysicsWorld::Gravity() const {
  b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity({g.x, g.y}); }

void PhysicsWorld::RefilterAll() {
  for (Collider2D* c : colliders_)
    for (b2Fixture* f : c->fixtures_) f->Refilter();
}

Collider2D* PhysicsWorld::ColliderOf(const b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

bool PhysicsWorld::PairReported(const Collider2D& a, const Collider2D& b) const {
  if (settings_.IgnoresCollision(a.gameObject()->Layer(), b.gameObject()->Layer())) return false;
  if (a.body_ && a.body_ == b.body_) return false;
  if (!a.carrier_ && !b.carrier_ && a.gameObject() == b.gameObject()) return false;
  if (a.isTrigger || b.isTrigger) return true;
  // Two solid colliders that never move by physics (walls touching walls) are not a contact.
  auto isStatic = [](const Collider2D& c) { return !c.body_ || c.body_->GetType() == b2_staticBody; };
  return !(isStatic(a) && isStatic(b));
}

void PhysicsWorld::AddCollider(Collider2D* c) {
  if (c->registered_) return;
  LookAtEverything();
  c->registered_ = true;
  c->key_.clear();
  colliders_.push_back(c);
  colliderInputs_.push_back(ColliderInputs{});
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
  tracker_->RemoveCollider(c);
  if (!c->registered_) return;
  c->registered_ = false;
  LookAtEverything();
  if (Rigidbody2D* rb = c->carrier_.Get()) MarkMassDirty(*rb);
  DestroyFixtures(*c);
  if (c->ownBody_) {
    WakeAround(c->ownBody_);
    world_->DestroyBody(c->ownBody_);
  }
  c->ownBody_ = c->body_ = nullptr;
  c->carrier_ = nullptr;
  auto at = std::find(colliders_.begin(), colliders_.end(), c);
  colliderInputs_.erase(colliderInputs_.begin() + (at - colliders_.begin()));
  colliders_.erase(at);
  std::erase(unpairedCandidates_, c);
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  if (rb->registered_) return;
  LookAtEverything();
  rb->registered_ = true;
  Transform* t = rb->transform();
  b2BodyDef def;
  def.type = ToBox2D(rb->bodyType);
  def.position = {t->Position().x, t->Position().y};
  def.angle = t->Rotation() * kDeg2Rad;
  def.linearVelocity = {rb->velocity.x, rb->velocity.y};
  def.angularVelocity = rb->angularVelocity * kDeg2Rad;
  def.gravityScale = rb->gravityScale;
  def.linearDamping = rb->drag;
  def.angularDamping = rb->angularDrag;
  def.fixedRotation = rb->freezeRotation;
  def.enabled = rb->simulated;
  rb->body_ = world_->CreateBody(&def);
  rb->appliedType_ = rb->bodyType;
  rb->appliedVelocity_ = rb->velocity;
  rb->appliedAngularVelocity_ = rb->angularVelocity;
  rb->appliedGravityScale_ = rb->gravityScale;
  rb->appliedDrag_ = rb->drag;
  rb->appliedAngularDrag_ = rb->angularDrag;
  rb->appliedFreeze_ = rb->freezeRotation;
  rb->appliedSimulated_ = rb->simulated;
  MarkMassDirty(*rb);
  rb->syncedPosition_ = t->Position().xy();
  rb->syncedRotation_ = t->Rotation();
  rb->syncedPoseStamp_ = ~uint64_t{0};
  // Asked for before the body was made: the next step looks for it.
  if (rb->movePosition_ || rb->moveRotation_) moveRequests_ = ~uint64_t{0};
  rb->index_ = static_cast<int>(bodies_.size());
  bodies_.push_back(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  if (!rb->registered_) return;
  LookAtEverything();
  rb->registered_ = false;
  // Its colliders fall back to static bodies (or a parent's body) at the next sync.
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (Collider2D* c = colliders_[i]; c->body_ == rb->body_) {
      DestroyFixtures(*c);
      c->body_ = nullptr;
      c->carrier_ = nullptr;
      c->key_.clear();
      colliderInputs_[i].valid = false;
    }
  WakeAround(rb->body_);
  // Box2D frees the body's joints with it; ours are taken down first so none dangles.
  for (HingeJoint2D* j : joints_)
    if (j->joint_ && (j->joint_->GetBodyA() == rb->body_ || j->joint_->GetBodyB() == rb->body_))
      DestroyJoint(*j);
  world_->DestroyBody(rb->body_);
  rb->body_ = nullptr;
  rb->movePosition_.reset();
  rb->moveRotation_.reset();
  bodies_.erase(bodies_.begin() + rb->index_);
  for (size_t i = static_cast<size_t>(rb->index_); i < bodies_.size(); ++i)
    bodies_[i]->index_ = static_cast<int>(i);
  rb->index_ = -1;
  writeOrder_.clear();
}

void PhysicsWorld::LookAtEverything() {
  syncedPoseWrites_ = ~uint64_t{0};
  syncedLayerChanges_ = ~uint64_t{0};
}

void PhysicsWorld::Sync() {
  if (syncing_) return;
  syncing_ = true;
  const uint64_t poseWrites = Transform::PoseWritesAnywhere();
  const uint64_t layerChanges = GameObject::LayerChanges();
  // A world at rest usually has nothing written since the last sync: each object's pose and
  // layer checks would all find what was synced.
  const Kept kept{poseWrites == syncedPoseWrites_, layerChanges == syncedLayerChanges_};
  carrierViews_.resize(bodies_.size());
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody2D& rb = *bodies_[i];
    SyncBody(rb, kept);
    const b2Transform& xf = rb.body_->GetTransform();
    carrierViews_[i] = {rb.body_,     rb.sharedMaterial.get(), xf.p.x, xf.p.y, xf.q.c, xf.q.s,
                        rb.Enabled(), rb.awakeBeforeStep_};
  }
  unpairedCandidates_.clear();
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D* c = colliders_[i];
    SyncCollider(*c, colliderInputs_[i], kept);
    // Box2D never pairs two bodies that are not dynamic; the tracker tests those from here.
    b2Body* b = c->body_;
    if (b && b->GetType() != b2_dynamicBody && !c->fixtures_.empty() && b->IsEnabled() &&
        (c->isTrigger || b->GetType() == b2_kinematicBody))
      unpairedCandidates_.push_back(c);
  }
  if (std::exchange(massPending_, false))
    for (Rigidbody2D* rb : bodies_)
      if (rb->massDirty_) ApplyMass(*rb);
  syncedPoseWrites_ = poseWrites;
  syncedLayerChanges_ = layerChanges;
  syncing_ = false;
}

void PhysicsWorld::MarkMassDirty(Rigidbody2D& rb) {
  rb.massDirty_ = true;
  massPending_ = true;
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb, Kept kept) {
  b2Body* b = rb.body_;
  // The usual case of a world at rest: every field as applied and no pose written anywhere.
  // Compared without branching; any difference takes the checks below.
  const bool asApplied = (rb.mass == rb.appliedMass_) & (rb.useAutoMass == rb.appliedAutoMass_) &
                         (rb.bodyType == rb.appliedType_) & (rb.simulated == rb.appliedSimulated_) &
                         (rb.gravityScale == rb.appliedGravityScale_) & (rb.drag == rb.appliedDrag_) &
                         (rb.angularDrag == rb.appliedAngularDrag_) &
                         (rb.freezeRotation == rb.appliedFreeze_) & (rb.velocity.x == rb.appliedVelocity_.x) &
                         (rb.velocity.y == rb.appliedVelocity_.y) &
                         (rb.angularVelocity == rb.appliedAngularVelocity_);
  if (asApplied && kept.poses) {
    if (bool awake = b->IsAwake(); awake != rb.awakeBeforeStep_) rb.awakeBeforeStep_ = awake;
    return;
  }
  if (rb.mass != rb.appliedMass_ || rb.useAutoMass != rb.appliedAutoMass_) MarkMassDirty(rb);
  if (rb.bodyType != rb.appliedType_) {
    b->SetType(ToBox2D(rb.bodyType));
    rb.appliedType_ = rb.bodyType;
    MarkMassDirty(rb);
    if (rb.bodyType == RigidbodyType2D::Static) rb.velocity = {}, rb.angularVelocity = 0;
    WakeAround(b);
  }
  if (rb.simulated != rb.appliedSimulated_) {
    b->SetEnabled(rb.simulated);
    rb.appliedSimulated_ = rb.simulated;
  }
  if (rb.gravityScale != rb.appliedGravityScale_) {
    b->SetGravityScale(rb.gravityScale);
    b->SetAwake(true);
    rb.appliedGravityScale_ = rb.gravityScale;
  }
  if (rb.drag != rb.appliedDrag_) b->SetLinearDamping(rb.appliedDrag_ = rb.drag);
  if (rb.angularDrag != rb.appliedAngularDrag_) b->SetAngularDamping(rb.appliedAngularDrag_ = rb.angularDrag);
  if (rb.freezeRotation != rb.appliedFreeze_) {
    b->SetFixedRotation(rb.appliedFreeze_ = rb.freezeRotation);
    MarkMassDirty(rb);
  }
  if (rb.velocity != rb.appliedVelocity_) {
    b->SetLinearVelocity({rb.velocity.x, rb.velocity.y});
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    rb.appliedVelocity_ = rb.velocity;
  }
  if (rb.angularVelocity != rb.appliedAngularVelocity_) {
    b->SetAngularVelocity(rb.angularVelocity * kDeg2Rad);
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    rb.appliedAngularVelocity_ = rb.angularVelocity;
  }
  // A transform written by code or a tween since the last step teleports the body. Not written
  // since the pose was last taken (anywhere, or in its chain): it is still the synced one.
  Transform* t = rb.transform();
  const uint64_t stamp = kept.poses ? rb.syncedPoseStamp_ : t->PoseStamp();
  if (stamp != rb.syncedPoseStamp_ || (!kept.poses && Transform::ParentChanges() != rb.syncedParents_)) {
    Vec2 p = t->Position().xy();
    float r = t->Rotation();
    if (p != rb.syncedPosition_ || r != rb.syncedRotation_) {
      b->SetTransform({p.x, p.y}, r * kDeg2Rad);
      if (b->GetType() != b2_staticBody) b->SetAwake(true);
      WakeAround(b);
      rb.syncedPosition_ = p;
      rb.syncedRotation_ = r;
    }
    rb.syncedPoseStamp_ = stamp;
    rb.syncedParents_ = Transform::ParentChanges();
  }
  // Written only when it changed: a line left clean need not go back to memory.
  if (bool awake = b->IsAwake(); awake != rb.awakeBeforeStep_) rb.awakeBeforeStep_ = awake;
}

int PhysicsWorld::ShapeFieldsOf(const Collider2D& c, float* out) {
  if (c.shapeFields_) return c.shapeFields_(c, out);
  scratchShape_.clear();
  c.AppendShapeKey(scratchShape_);
  if (scratchShape_.size() > size_t{Collider2D::kShapeFields}) return -1;
  std::copy(scratchShape_.begin(), scratchShape_.end(), out);
  return static_cast<int>(scratchShape_.size());
}

void PhysicsWorld::TakePose(ColliderInputs& in) {
  if (!in.body || in.followsBody) {
    in.bodyX = in.bodyY = in.bodyCos = in.bodySin = 0;
    return;
  }
  const b2Transform& xf = in.body->GetTransform();
  in.bodyX = xf.p.x, in.bodyY = xf.p.y, in.bodyCos = xf.q.c, in.bodySin = xf.q.s;
}

void PhysicsWorld::ReadInputs(const Collider2D& c, Rigidbody2D* rb, const ColliderInputs& synced, Kept kept,
                              ColliderInputs& in) {
  in.carrier = rb;
  in.carrierIndex = rb && rb->registered_ ? rb->index_ : -1;
  in.valid = !rb || rb->Enabled();
  in.body = rb && rb->body_ ? rb->body_ : c.ownBody_;
  in.followsBody = rb && rb->body_ && rb->gameObject() == c.gameObject() && !c.transform()->Parent();
  TakePose(in);
  // Kept poses and layers are taken from the last sync (compared only when it was valid).
  in.poseStamp = kept.poses ? synced.poseStamp : c.transform()->PoseStamp();
  in.material = c.sharedMaterial.get();
  if (!in.material && rb) in.material = rb->sharedMaterial.get();
  in.friction = in.material ? in.material->friction : 0;
  in.bounciness = in.material ? in.material->bounciness : 0;
  in.density = c.density;
  in.offset = c.offset;
  in.layer = kept.layers ? synced.layer : c.gameObject()->Layer();
  in.trigger = c.isTrigger;
  std::fill(std::begin(in.unused), std::end(in.unused), uint8_t{0});
  in.shapeCount = ShapeFieldsOf(c, in.shape);
  if (in.shapeCount < 0) in.valid = false, in.shapeCount = 0;  // long point lists: full path
  std::fill(in.shape + in.shapeCount, std::end(in.shape), 0.f);
}

uint64_t PhysicsWorld::AttachStamp() { return Transform::ParentChanges() + Rigidbody2D::Changes() + 1; }

bool PhysicsWorld::InputsHold(const Collider2D& c, const ColliderInputs& synced, Kept kept) {
  // Checked first, without a read of the collider: what the fields below cannot show.
  if (!synced.valid || !kept.poses || !kept.layers || synced.attachStamp != AttachStamp()) return false;
  const PhysicsMaterial2D* material = c.sharedMaterial.get();
  if (synced.carrier) {
    // No body came or went since the index was taken (the stamp holds).
    if (synced.carrierIndex < 0) return false;
    const CarrierView& v = carrierViews_[static_cast<size_t>(synced.carrierIndex)];
    if (!v.enabled || v.body != synced.body) return false;
    if (!material) material = v.material;
    if (!synced.followsBody &&
        (v.x != synced.bodyX || v.y != synced.bodyY || v.cos != synced.bodyCos || v.sin != synced.bodySin))
      return false;
  } else if (const b2Body* body = c.ownBody_; body != synced.body) {
    return false;
  } else if (body) {
    const b2Transform& xf = body->GetTransform();
    if (xf.p.x != synced.bodyX || xf.p.y != synced.bodyY || xf.q.c != synced.bodyCos ||
        xf.q.s != synced.bodySin)
      return false;
  }
  if (material != synced.material) return false;
  if (material && (material->friction != synced.friction || material->bounciness != synced.bounciness))
    return false;
  // The synced shape is padded with zeros, so all of it is compared, without branching.
  float shape[Collider2D::kShapeFields] = {};
  const int n = ShapeFieldsOf(c, shape);
  bool same = (n == synced.shapeCount) & (c.density == synced.density) & (c.offset.x == synced.offset.x) &
              (c.offset.y == synced.offset.y) & (c.isTrigger == synced.trigger);
  static_assert(Collider2D::kShapeFields == 4);
  same &= (shape[0] == synced.shape[0]) & (shape[1] == synced.shape[1]) & (shape[2] == synced.shape[2]) &
          (shape[3] == synced.shape[3]);
  return same;
}

void PhysicsWorld::SyncCollider(Collider2D& c, ColliderInputs& synced, Kept kept) {
  // The usual case of a world at rest, answered without building the inputs.
  if (InputsHold(c, synced, kept)) return;
  ColliderInputs in;
  in.attachStamp = AttachStamp();
  // The same stamp means no body was destroyed, so the carrier seen then is still alive.
  Rigidbody2D* rb =
      synced.valid && synced.attachStamp == in.attachStamp ? synced.carrier : c.attachedRigidbody();
  ReadInputs(c, rb, synced, kept, in);
  // `synced` is invalidated wherever a rebuild is forced.
  if (in.valid && in.Same(synced)) return;
  RebuildIfChanged(c, rb);
  // Only the body and its pose can have changed on the way.
  in.body = c.body_;
  in.followsBody = in.followsBody && in.body == rb->body_;
  TakePose(in);
  synced = in;
}

void PhysicsWorld::RebuildIfChanged(Collider2D& c, Rigidbody2D* rb) {
  if (rb && !rb->body_) rb = nullptr;  // not enabled yet: static until it is
  if (rb != c.carrier_.Get() || (!rb && c.body_ && c.body_ != c.ownBody_)) {
    if (Rigidbody2D* old = c.carrier_.Get()) MarkMassDirty(*old);
    DestroyFixtures(c);
    c.carrier_ = rb;
    c.body_ = nullptr;
    c.key_.clear();
  }
  if (rb) {
    if (c.ownBody_) {
      world_->DestroyBody(c.ownBody_);
      c.ownBody_ = nullptr;
    }
    c.body_ = rb->body_;
  } else {
    Transform* t = c.transform();
    Vec2 p = t->Position().xy();
    float angle = t->Rotation() * kDeg2Rad;
    if (!c.ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = {p.x, p.y};
      def.angle = angle;
      c.ownBody_ = world_->CreateBody(&def);
      c.key_.clear();
    } else if (!Near(Vec2{c.ownBody_->GetPosition().x, c.ownBody_->GetPosition().y}, p) ||
               !Near(c.ownBody_->GetAngle(), angle)) {
      WakeAround(c.ownBody_);  // bodies it leaves
      c.ownBody_->SetTransform({p.x, p.y}, angle);
      WakeAround(c.ownBody_);  // bodies it reaches
    }
    c.body_ = c.ownBody_;
  }
  Affine2 toBody = ToBody(c);

  const PhysicsMaterial2D* mat = c.sharedMaterial.get();
  if (!mat && rb) mat = rb->sharedMaterial.get();
  std::vector<float>& key = scratchKey_;
  key.assign({toBody.a, toBody.b, toBody.c, toBody.d, toBody.tx, toBody.ty, c.isTrigger ? 1.f : 0.f,
              c.density, mat ? mat->friction : kDefaultFriction, mat ? mat->bounciness : 0.f,
              static_cast<float>(c.gameObject()->Layer()), c.offset.x, c.offset.y});
  c.AppendShapeKey(key);
  if (key == c.key_) return;  // the usual case, without the tolerance
  // A key found within tolerance stays so while it repeats (a body at rest); key_ being
  // emptied forces a rebuild, so the remembered one only counts while key_ holds.
  if (!c.key_.empty() && key == c.nearKey_) return;
  bool same = key.size() == c.key_.size();
  for (size_t i = 0; same && i < key.size(); ++i) same = Near(key[i], c.key_[i]);
  if (same) {
    c.nearKey_ = key;
    return;
  }
  c.key_ = key;
  c.nearKey_.clear();
  RebuildFixtures(c, toBody);
}

Affine2 PhysicsWorld::ToBody(Collider2D& c) {
  const Transform* t = c.transform();
  if (t->Parent()) {
    c.poseInputs_ = {};
    return PoseOf(c.body_).Inverse() * t->LocalToWorld();
  }
  const b2Transform& pose = c.body_->GetTransform();
  Collider2D::PoseInputs in{t->LocalPosition(), t->LocalScale(), t->LocalRotation(), pose.p.x,
                            pose.p.y,           pose.q.c,        pose.q.s,           c.body_};
  if (in == c.poseInputs_) return c.toBody_;
  c.poseInputs_ = in;
  c.toBody_ = PoseOf(c.body_).Inverse() * t->LocalToWorld();
  return c.toBody_;
}

void PhysicsWorld::RebuildFixtures(Collider2D& c, const Affine2& toBody) {
  DestroyFixtures(c);
  ShapeList& shapes = scratchShapes_;
  shapes.Reset(toBody);
  c.BuildShapes(shapes);
  Rigidbody2D* rb = c.carrier_.Get();
  const PhysicsMaterial2D* mat = c.sharedMaterial.get();
  if (!mat && rb) mat = rb->sharedMaterial.get();
  b2FixtureDef def;
  def.density = std::max(c.density, 0.f);
  def.friction = mat ? mat->friction : kDefaultFriction;
  def.restitution = mat ? mat->bounciness : 0.f;
  def.isSensor = c.isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  for (const ShapeGeom& g : shapes.Shapes()) {
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;
    switch (g.kind) {
      case ShapeGeom::Kind::Circle:
        circle.m_p = {g.points[0].x, g.points[0].y};
        circle.m_radius = g.radius;
        def.shape = &circle;
        break;
      case ShapeGeom::Kind::Polygon: {
        b2Vec2 pts[b2_maxPolygonVertices];
        int n = static_cast<int>(std::min<size_t>(g.points.size(), b2_maxPolygonVertices));
        for (int i = 0; i < n; ++i) pts[i] = {g.points[i].x, g.points[i].y};
        polygon.Set(pts, n);
        polygon.m_radius = std::max(g.radius, b2_polygonRadius);
        def.shape = &polygon;
        break;
      }
      case ShapeGeom::Kind::Segment:
        edge.SetTwoSided({g.points[0].x, g.points[0].y}, {g.points[1].x, g.points[1].y});
        def.shape = &edge;
        break;
    }
    c.fixtures_.push_back(c.body_->CreateFixture(&def));
  }
  if (rb) MarkMassDirty(*rb);
  if (c.body_->GetType() != b2_staticBody) c.body_->SetAwake(true);
  WakeAround(c.body_);
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
  if (c.body_)
    for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
  c.fixtures_.clear();
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  rb.massDirty_ = false;
  rb.appliedMass_ = rb.mass;
  rb.appliedAutoMass_ = rb.useAutoMass;
  b->ResetMassData();
  if (b->GetType() != b2_dynamicBody || rb.useAutoMass || rb.mass <= 0) return;
  b2MassData md;
  b->GetMassData(&md);
  // Keep the shapes' centre and inertia distribution, scaled to the asked mass.
  bool hasShapeMass = false;
  for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
    if (f->GetDensity() > 0) hasShapeMass = true;
  if (hasShapeMass && md.mass > 0) {
    float s = rb.mass / md.mass;
    md.I *= s;
  } else {
    md.center = {0, 0};
    md.I = rb.mass * 0.1f;
  }
  md.mass = rb.mass;
  b->SetMassData(&md);
}

void PhysicsWorld::ApplyMoves(float dt) {
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->movePosition_ && !rb->moveRotation_) continue;
    b2Body* b = rb->body_;
    if (b->GetType() == b2_staticBody || !b->IsEnabled()) {
      Vec2 p = rb->movePosition_.value_or(Vec2{b->GetPosition().x, b->GetPosition().y});
      float a = rb->moveRotation_ ? *rb->moveRotation_ * kDeg2Rad : b->GetAngle();
      b->SetTransform({p.x, p.y}, a);
      WakeAround(b);
      rb->movePosition_.reset();
      rb->moveRotation_.reset();
      rb->moved_ = true;
      continue;
    }
    // The velocity that reaches the target in this step; restored after it.
    if (rb->movePosition_) {
      b2Vec2 d = b2Vec2(rb->movePosition_->x, rb->movePosition_->y) - b->GetPosition();
      b->SetLinearVelocity((1.f / dt) * d);
    }
    if (rb->moveRotation_) b->SetAngularVelocity((*rb->moveRotation_ * kDeg2Rad - b->GetAngle()) / dt);
    b->SetAwake(true);
  }
}

void PhysicsWorld::FixedStep(float dt) {
  Sync();
  SyncJoints();
  // A move asked for since the last step; the bodies without one are passed over otherwise.
  const bool moves = std::exchange(moveRequests_, Rigidbody2D::MoveRequests()) != moveRequests_;
  if (moves) ApplyMoves(dt);
  world_->Step(dt, 8, 3);
  ++steps_;
  for (size_t i = 0; moves && i < bodies_.size(); ++i) {
    Rigidbody2D* rb = bodies_[i];
    if (!rb->movePosition_ && !rb->moveRotation_) continue;
    if (rb->movePosition_) rb->body_->SetLinearVelocity({rb->appliedVelocity_.x, rb->appliedVelocity_.y});
    if (rb->moveRotation_) rb->body_->SetAngularVelocity(rb->appliedAngularVelocity_ * kDeg2Rad);
    rb->movePosition_.reset();
    rb->moveRotation_.reset();
    rb->moved_ = true;
  }
  const bool unwrittenSinceSync = Transform::PoseWritesAnywhere() == syncedPoseWrites_;
  const bool allAsleep = WriteBack(moves);
  // The write-back's own writes only put objects where their bodies are, which the next sync
  // would find as synced; anything else written before the next sync is seen as usual.
  if (unwrittenSinceSync && leafWritesOnly_) syncedPoseWrites_ = Transform::PoseWritesAnywhere();
  tracker_->Update(allAsleep);
}

bool PhysicsWorld::WriteBack(bool moves) {
  // Without moves, a body asleep before and after the step is passed over below; when all are,
  // the bodies' own small array tells so without reaching into each Rigidbody2D. Static ones
  // always take the pass (their velocity is read back).
  if (!moves && carrierViews_.size() == bodies_.size() &&
      std::none_of(carrierViews_.begin(), carrierViews_.end(), [](const CarrierView& v) {
        return v.awake || v.body->IsAwake() || v.body->GetType() == b2_staticBody;
      }))
    return true;
  // Parents before children, so a child body's world pose is set against its parent's new one.
  // The order changes only with the hierarchy or the set of bodies.
  if (writeOrderStamp_ != Transform::ParentChanges() || writeOrder_.size() != bodies_.size()) {
    writeOrderStamp_ = Transform::ParentChanges();
    writeOrder_.clear();
    for (Rigidbody2D* rb : bodies_) writeOrder_.emplace_back(Depth(rb->transform()), rb);
    // Insertion sort: stable without the buffer std::stable_sort takes from the heap, and
    // linear for the usual list of a few depths mostly in order.
    for (size_t i = 1; i < writeOrder_.size(); ++i) {
      const auto item = writeOrder_[i];
      size_t j = i;
      for (; j > 0 && writeOrder_[j - 1].first > item.first; --j) writeOrder_[j] = writeOrder_[j - 1];
      writeOrder_[j] = item;
    }
  }
  bool allAsleep = true;
  leafWritesOnly_ = true;
  for (auto& [depth, rb] : writeOrder_) {
    b2Body* b = rb->body_;
    bool slept = !rb->awakeBeforeStep_ && !b->IsAwake();
    allAsleep = allAsleep && slept;
    // Asleep before and after the step: Box2D left it as it was.
    if (slept && !rb->moved_ && b->GetType() != b2_staticBody) continue;
    b2Vec2 v = b->GetLinearVelocity();
    rb->velocity = rb->appliedVelocity_ = {v.x, v.y};
    rb->angularVelocity = rb->appliedAngularVelocity_ = b->GetAngularVelocity() * kRad2Deg;
    // Static bodies follow their transform; only a MovePosition moves them the other way.
    bool moved = std::exchange(rb->moved_, false);
    if (b->GetType() == b2_staticBody && !moved) continue;
    b2Vec2 p = b->GetPosition();
    float deg = b->GetAngle() * kRad2Deg;
    Transform* t = rb->transform();
    if (Vec2{p.x, p.y} == rb->syncedPosition_ && Near(deg, rb->syncedRotation_)) continue;
    t->SetPosition({p.x, p.y, t->Position().z});
    t->SetRotation(deg);
    leafWritesOnly_ = leafWritesOnly_ && t->Children().empty();
    rb->syncedPosition_ = t->Position().xy();
    rb->syncedRotation_ = t->Rotation();
    rb->syncedPoseStamp_ = t->PoseStamp();
    rb->syncedParents_ = Transform::ParentChanges();
  }
  return allAsleep;
}

void PhysicsWorld::WakeAround(b2Body* body) {
  if (!body) return;
  for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
  if (!body->IsEnabled()) return;
  WakeQuery query;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) world_->QueryAABB(&query, f->GetAABB(i));
}

}  // namespace engine

namespace engine {

void PhysicsWorld::AddJoint(HingeJoint2D* j) {
  if (j->registered_) return;
  j->registered_ = true;
  joints_.push_back(j);
}

void PhysicsWorld::RemoveJoint(HingeJoint2D* j) {
  if (!j->registered_) return;
  j->registered_ = false;
  DestroyJoint(*j);
  std::erase(joints_, j);
}

void PhysicsWorld::DestroyJoint(HingeJoint2D& j) {
  if (!j.joint_) return;
  world_->DestroyJoint(j.joint_);
  j.joint_ = nullptr;
}

b2Body* PhysicsWorld::Ground() {
  if (!ground_) {
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
  }
  return ground_;
}

void PhysicsWorld::SyncJoints() {
  for (HingeJoint2D* j : joints_) {
    if (j->joint_) continue;
    Rigidbody2D* own = j->GetComponent<Rigidbody2D>();
    if (!own || !own->body_ || !own->IsActiveAndEnabled()) continue;
    Rigidbody2D* other = j->connectedBody.Get();
    if (!other && j->hadConnectedBody_) continue;
    if (other && (!other->body_ || !other->IsActiveAndEnabled())) continue;
    b2Body* a = own->body_;
    b2Body* b = other ? other->body_ : Ground();
    if (a == b) continue;
    const Vec2 worldAnchor = j->transform()->TransformPoint(j->anchor);
    if (j->autoConfigureConnectedAnchor)
      j->connectedAnchor = other ? other->transform()->InverseTransformPoint(worldAnchor) : worldAnchor;
    const Vec2 worldB = other ? other->transform()->TransformPoint(j->connectedAnchor) : j->connectedAnchor;
    // Body A is the other end, so the joint angle is this body's turn against it.
    b2RevoluteJointDef def;
    def.bodyA = b;
    def.bodyB = a;
    def.localAnchorA = b->GetLocalPoint({worldB.x, worldB.y});
    def.localAnchorB = a->GetLocalPoint({worldAnchor.x, worldAnchor.y});
    def.referenceAngle = a->GetAngle() - b->GetAngle();
    def.collideConnected = j->enableCollision;
    def.enableLimit = j->useLimits;
    def.lowerAngle = j->lowerAngle * kDeg2Rad;
    def.upperAngle = j->upperAngle * kDeg2Rad;
    j->joint_ = world_->CreateJoint(&def);
    j->hadConnectedBody_ = other != nullptr;
    a->SetAwake(true);
  }
}

}  // namespace engine
