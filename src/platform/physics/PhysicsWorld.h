#pragma once
// The engine's 2D physics: owns the Box2D world and the physics settings, keeps bodies and
// fixtures in step with transforms and component fields, runs one Box2D step per fixed step and
// hands contacts to the ContactTracker. Colliders and rigid bodies register themselves;
// Physics2D queries and LayerMask read it through PhysicsWorld::Get().
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/ShapeList.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Collider2D;
class ContactTracker;
class HingeJoint2D;
class Rigidbody2D;

class PhysicsWorld : public FrameSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The running engine's world, created (with content/physics.json) on first use.
  static PhysicsWorld& Get();
  // The running engine's world, or null when none was created (or no engine runs).
  static PhysicsWorld* Find();

  // Order in a fixed step: sync from transforms and fields, build fixtures, step, write dynamic
  // and kinematic bodies back to transforms, deliver contacts.
  void FixedStep(float dt) override;
  // Brings Box2D up to date with transforms and fields without stepping; queries call it.
  void Sync();

  PhysicsSettings& Settings() { return settings_; }
  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);
  // Re-applies the layer matrix to existing contacts after it changed.
  void RefilterAll();

  b2World& Box2D() { return *world_; }
  const std::vector<Collider2D*>& Colliders() const { return colliders_; }
  // Colliders, as of the last Sync, that can touch another one Box2D does not pair them with:
  // triggers and kinematic ones on a body that is not dynamic.
  const std::vector<Collider2D*>& UnpairedCandidates() const { return unpairedCandidates_; }
  static Collider2D* ColliderOf(const b2Fixture* fixture);
  // Whether a touching pair is reported (and, for solid pairs, whether it may collide at all).
  bool PairReported(const Collider2D& a, const Collider2D& b) const;
  // Fixed steps run so far.
  long StepCount() const { return steps_; }

  // --- called by the components ---
  void AddCollider(Collider2D* c);
  // Takes the collider's shapes out of the world; its contacts end at once.
  void RemoveCollider(Collider2D* c);
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void AddJoint(HingeJoint2D* j);
  void RemoveJoint(HingeJoint2D* j);

 private:
  // Everything a collider's fixtures and their placement were last synced from, so a collider
  // whose inputs are all as they were is passed over without building its key. Kept apart from
  // the colliders, in their order, so a sync that finds nothing changed reads few cache lines.
  // No member initializers: ReadInputs sets each one, and a sync that finds them as they were
  // should not pay for clearing them first. `ColliderInputs{}` is the never-synced state. No
  // padding either, so two are compared as bytes (a float that is -0 against 0 only costs the
  // full path, which compares values).
  struct ColliderInputs {
    uint64_t attachStamp;  // as attachedRigidbody()'s; the carrier lives while it holds
    uint64_t poseStamp;    // the transform chain's writes
    Rigidbody2D* carrier;
    const b2Body* body;
    const PhysicsMaterial2D* material;
    float bodyX, bodyY, bodyCos, bodySin;
    float friction, bounciness, density;
    Vec2 offset;
    int32_t layer;
    int32_t shapeCount;
    float shape[Collider2D::kShapeFields];
    int32_t carrierIndex;  // in bodies_, while attachStamp holds; -1 for none
    bool trigger;
    bool valid;  // false: always take the full path
    // On its carrier's own object, a root: its place on the body does not change as the body
    // moves (the transform follows the body), so the body's pose is not an input (zeros).
    bool followsBody;
    uint8_t unused[5];
    bool Same(const ColliderInputs& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
  };
  static_assert(sizeof(ColliderInputs) == 5 * 8 + 7 * 4 + sizeof(Vec2) + 2 * 4 + sizeof(float[4]) + 4 + 8,
                "ColliderInputs must have no padding: it is compared as bytes");
  // What colliders read of their carrier, taken by each sync's pass over the bodies so the pass
  // over the colliders (and the write-back of a world asleep) finds it in one small array. One
  // per body, same order.
  struct CarrierView {
    const b2Body* body;
    const PhysicsMaterial2D* material;
    float x, y, cos, sin;
    bool enabled;
    bool awake;  // before the step
  };
  // What a sync may take as unchanged since the previous one.
  struct Kept {
    bool poses = false;   // no transform was written or re-parented anywhere
    bool layers = false;  // no object changed its layer
  };
  // The next sync checks every body and collider in full.
  void LookAtEverything();
  void SyncBody(Rigidbody2D& rb, Kept kept);
  void SyncCollider(Collider2D& c, ColliderInputs& synced, Kept kept);
  void RebuildIfChanged(Collider2D& c, Rigidbody2D* rb);
  // attachedRigidbody()'s stamp as it is now.
  static uint64_t AttachStamp();
  // True when each of the collider's inputs is as `synced` has it; false also when not sure.
  bool InputsHold(const Collider2D& c, const ColliderInputs& synced, Kept kept);
  // The collider's shape fields into `out` (room for ColliderInputs::shape); -1 when longer.
  int ShapeFieldsOf(const Collider2D& c, float* out);
  // The pose of `in.body` (zeros for none) into `in`.
  static void TakePose(ColliderInputs& in);
  // The collider's sync inputs as they are now; `rb` is its attachedRigidbody().
  void ReadInputs(const Collider2D& c, Rigidbody2D* rb, const ColliderInputs& synced, Kept kept,
                  ColliderInputs& in);
  void MarkMassDirty(Rigidbody2D& rb);
  void ApplyMass(Rigidbody2D& rb);
  // The collider's local-to-body map, recomputed only when its inputs changed.
  static Affine2 ToBody(Collider2D& c);
  void RebuildFixtures(Collider2D& c, const Affine2& toBody);
  void DestroyFixtures(Collider2D& c);
  void ApplyMoves(float dt);
  // True when every body slept through the step. `moves`: the step had a MovePosition or
  // MoveRotation.
  bool WriteBack(bool moves);
  void WakeAround(b2Body* body);
  // Builds the joints whose bodies both exist; a joint already built stays as it is.
  void SyncJoints();
  void DestroyJoint(HingeJoint2D& j);
  b2Body* Ground();

  PhysicsSettings settings_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactTracker> tracker_;
  // Registered in OnEnable and removed in OnDisable/OnDestroy, which the engine always calls
  // before freeing a component, so these never dangle.
  std::vector<Collider2D*> colliders_;
  std::vector<ColliderInputs> colliderInputs_;  // one per collider, same order
  std::vector<Rigidbody2D*> bodies_;
  std::vector<CarrierView> carrierViews_;  // as of the current sync
  std::vector<HingeJoint2D*> joints_;
  b2Body* ground_ = nullptr;  // the world end of joints without a connected body
  std::vector<Collider2D*> unpairedCandidates_;
  std::vector<float> scratchKey_;
  std::vector<float> scratchShape_;
  ShapeList scratchShapes_{Affine2{}};
  std::vector<std::pair<int, Rigidbody2D*>> writeOrder_;  // parents first
  uint64_t writeOrderStamp_ = 0;
  // Transform::PoseWritesAnywhere() and GameObject::LayerChanges() at the last sync; a body or
  // collider coming or going resets them so the next sync looks at every one.
  uint64_t syncedPoseWrites_ = ~uint64_t{0};
  uint64_t syncedLayerChanges_ = ~uint64_t{0};
  // Set by WriteBack: each transform it wrote has no children, so its writes moved nothing but
  // the objects of the bodies it wrote back.
  bool leafWritesOnly_ = true;
  bool massPending_ = false;   // some body's massDirty_ is set
  uint64_t moveRequests_ = 0;  // Rigidbody2D::MoveRequests() at the last step
  bool syncing_ = false;
  long steps_ = 0;
};

}  // namespace engine
