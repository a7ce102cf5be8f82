#pragma once
// The engine's 2D physics: owns the Box2D world and the physics settings, keeps bodies and
// fixtures in step with transforms and component fields, runs one Box2D step per fixed step and
// hands contacts to the ContactTracker. Colliders and rigid bodies register themselves;
// Physics2D queries and LayerMask read it through PhysicsWorld::Get().
#include <cstdint>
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
  void SyncBody(Rigidbody2D& rb);
  void SyncCollider(Collider2D& c);
  void RebuildIfChanged(Collider2D& c, Rigidbody2D* rb);
  // The collider's sync inputs as they are now; `rb` is its attachedRigidbody().
  void ReadInputs(const Collider2D& c, Rigidbody2D* rb, Collider2D::SyncInputs& in);
  void ApplyMass(Rigidbody2D& rb);
  // The collider's local-to-body map, recomputed only when its inputs changed.
  static Affine2 ToBody(Collider2D& c);
  void RebuildFixtures(Collider2D& c, const Affine2& toBody);
  void DestroyFixtures(Collider2D& c);
  void ApplyMoves(float dt);
  // True when every body slept through the step.
  bool WriteBack();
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
  std::vector<Rigidbody2D*> bodies_;
  std::vector<HingeJoint2D*> joints_;
  b2Body* ground_ = nullptr;  // the world end of joints without a connected body
  std::vector<Collider2D*> unpairedCandidates_;
  std::vector<float> scratchKey_;
  std::vector<float> scratchShape_;
  ShapeList scratchShapes_{Affine2{}};
  std::vector<std::pair<int, Rigidbody2D*>> writeOrder_;  // parents first
  uint64_t writeOrderStamp_ = 0;
  bool syncing_ = false;
  long steps_ = 0;
};

}  // namespace engine
