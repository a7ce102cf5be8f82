#pragma once
// The level's character. It ignores touches: it waits at its next waypoint (BlockWay) until the
// way is free, walks there by velocity, and goes on through listBlockWay until the last one wins
// the level; hazards call Die(), which loses it. One per level scene, found by type.
#include <memory>
#include <string>
#include <vector>

#include "framework/MoveType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/tween/Tween.h"

namespace engine {
class Animator;
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace engine
class BlockWay;
class SkinLoader;

class Player : public engine::Component {
 public:
  // Distance (world units) at which a waypoint counts as reached.
  static constexpr float kReachDistance = 2.0f;
  // The layer an invisible character is moved to.
  static constexpr int kInvisibleLayer = 15;

  std::shared_ptr<engine::PhysicsMaterial2D> defaultPhysicsMaterial2D;
  std::shared_ptr<engine::PhysicsMaterial2D> hardFrictionPhysicMaterial2D;
  bool useHardFrictionWhenStop = false;
  bool continuityMove = false;
  float runVelocity = 1;  // world units per second; GameConfig::runSpeed at start
  float climbVelocity = 1.5f;
  std::vector<engine::Ref<BlockWay>> listBlockWay;  // walking order; the first is the next target
  std::vector<engine::Ref<engine::ParticleSystem>> diePS;
  engine::Ref<SkinLoader> skinLoader;
  engine::Vec3 nextPosition;
  MoveType moveType = MoveType::RUN;
  engine::Vec2 currentVelocity;  // given at the last start of a move
  bool isDead = false;
  engine::Delegate<BlockWay*> onCompleteBlockWay;

  // A way has just become free; walks only when it is the next target.
  void OpenWay(BlockWay* way);
  virtual void StartMove(BlockWay* blockWay);
  // Starts the next way, or wins when none is left; false when the next way is still closed.
  bool CheckNextBlock();
  void Win();
  virtual void Die();
  // Mushroom effect: layer 15 and a pulsing white tint until the level is unloaded.
  void ActiveInvisible();
  void FlipY();
  void SetSkin(const std::string& skinName);
  void SetPhysicMaterial(const std::shared_ptr<engine::PhysicsMaterial2D>& material);

  // The walk flag shared with the mechanisms (the session controller's isMoving).
  bool IsMoving() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerStay2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 protected:
  void SetMoving(bool moving);
  void Play(const std::string& state);
  void SetVelocity(engine::Vec2 v);
  engine::Vec2 Velocity() const;
  // The target position at the start of a move, and the session notifications shared by both
  // characters.
  void NotifyMoveStarted();
  // Death without the subclass extras: state, animation, effects, the lose call and the sound.
  void DieCommon();

  engine::Ref<engine::Rigidbody2D> body_;
  engine::Ref<engine::Collider2D> collider_;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::SkeletonAnimation> skeleton_;

 private:
  void OnChangeSkin();

  bool movingFallback_ = false;  // used when no session controller is loaded (tests, tools)
  bool subscribed_ = false;
  engine::Tween invisibleTween_;
};
