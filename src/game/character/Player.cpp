/*
 * Runs the character as a small state machine over listBlockWay, whose front entry is the way
 * being walked to or waited for. StartMove sets the target, velocity and moving flag; Update
 * notices the arrival, drops the way and lets CheckNextBlock start the next one, wait or win. A
 * closed way leaves the character idle until OpenWay is called with it. Climb zones switch
 * moveType, which changes the velocity StartMove gives, and isDead stops all of this.
 */
#include "character/Player.h"

#include <cmath>

#include "audio/SoundController.h"
#include "character/BlockWay.h"
#include "config/GameConfig.h"
#include "framework/EventSystemServiceStatic.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "session/FastForwardController.h"
#include "session/GUIController.h"
#include "session/GameController.h"
#include "skins/SkinHelper.h"
#include "skins/SkinLoader.h"

namespace {

const bool kRegistered = engine::ComponentType<Player>("Player")
                             .Field("defaultPhysicsMaterial2D", &Player::defaultPhysicsMaterial2D)
                             .Field("hardFrictionPhysicMaterial2D", &Player::hardFrictionPhysicMaterial2D)
                             .Field("useHardFrictionWhenStop", &Player::useHardFrictionWhenStop)
                             .Field("continuityMove", &Player::continuityMove)
                             .Field("runVelocity", &Player::runVelocity)
                             .Field("climbVelocity", &Player::climbVelocity)
                             .Field("listBlockWay", &Player::listBlockWay)
                             .Field("diePS", &Player::diePS)
                             .Field("skinLoader", &Player::skinLoader)
                             .Field("moveType", &Player::moveType)
                             .Register();

constexpr const char* ON_CHANGE_SKIN = "ON_CHANGE_SKIN";
constexpr const char* kClimbZoneTag = "ClimbZone";
constexpr float kStuckSpeed = 0.2f;  // below this on both axes the walk counts as stuck

}  // namespace

void Player::Awake() {
  body_ = gameObject()->GetComponent<engine::Rigidbody2D>();
  collider_ = gameObject()->GetComponent<engine::Collider2D>();
  animator_ = gameObject()->GetComponent<engine::Animator>();
  skeleton_ = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
}

void Player::Start() {
  // The configured speed replaces the value from the scene whenever a GameConfig exists.
  if (GameConfig* config = GameConfig::Instance()) runVelocity = config->runSpeed;
  SetSkin(SkinHelper::GetLastSkin());
  EventSystemServiceStatic::AddListener(this, ON_CHANGE_SKIN, &Player::OnChangeSkin);
  subscribed_ = true;
}

void Player::OnDestroy() {
  if (subscribed_) EventSystemServiceStatic::RemoveListener(this, ON_CHANGE_SKIN, &Player::OnChangeSkin);
  // The pulse loops without end, so it has to be killed here.
  invisibleTween_.Kill();
}

void Player::OnChangeSkin() { SetSkin(SkinHelper::GetLastSkin()); }

bool Player::IsMoving() const {
  if (GameController* game = GameController::Find()) return game->isMoving;
  return movingFallback_;
}

void Player::SetMoving(bool moving) {
  // Both copies are written, so IsMoving still has a current answer if no GameController is found
  // later.
  movingFallback_ = moving;
  if (GameController* game = GameController::Find()) game->isMoving = moving;
}

void Player::Play(const std::string& state) {
  if (engine::Animator* animator = animator_.Get()) animator->Play(state);
}

void Player::SetVelocity(engine::Vec2 v) {
  if (engine::Rigidbody2D* body = body_.Get()) body->velocity = v;
}

engine::Vec2 Player::Velocity() const {
  engine::Rigidbody2D* body = body_.Get();
  return body ? body->velocity : engine::Vec2{};
}

void Player::OpenWay(BlockWay* way) {
  // A way further down the list that opens early is not lost: CheckNextBlock reads its canPass
  // when it becomes the front.
  if (listBlockWay.empty() || !way || listBlockWay.front().Get() != way) return;
  StartMove(way);
}

void Player::StartMove(BlockWay* blockWay) {
  if (isDead || !blockWay || !GameController::InPlay(gameObject())) return;
  SetMoving(true);
  // Copied once, so a way that moves after the start does not shift the target.
  nextPosition = blockWay->transform()->Position();
  // Undoes the hard friction that an earlier stop may have left on the body, which would brake the
  // walk.
  SetPhysicMaterial(defaultPhysicsMaterial2D);
  if (blockWay->needToMove) {
    if (moveType == MoveType::CLIMB) {
      SetVelocity({0, -climbVelocity});
    } else {
      const float d = blockWay->isGoToRight ? 1.f : -1.f;
      SetVelocity({d * runVelocity, d * Velocity().y});
      if (engine::SkeletonAnimation* skeleton = skeleton_.Get()) {
        engine::Transform* t = skeleton->transform();
        engine::Vec3 s = t->LocalScale();
        // Taking abs first makes the result depend on direction alone: a scale of -0.5 becomes 0.5
        // going right and stays -0.5 going left. Starting twice in one direction therefore does
        // not flip the character.
        s.x = d * std::abs(s.x);
        t->SetLocalScale(s);
      }
      Play("Run");
    }
  } else {
    // The way asks for no walking, but the moving flag stays set, so Update goes on testing the
    // distance to it.
    SetVelocity({});
    Play("Idle");
    if (useHardFrictionWhenStop) SetPhysicMaterial(hardFrictionPhysicMaterial2D);
  }
  NotifyMoveStarted();
}

void Player::NotifyMoveStarted() {
  // Read after StartMove has set the velocity; Update gives this value back to a character that
  // gets stuck.
  currentVelocity = Velocity();
  if (FastForwardController* ff = FastForwardController::Instance()) ff->OnMCMove();
  if (GUIController* gui = GUIController::Instance()) gui->OnMCMove();
}

void Player::Update() {
  if (isDead || !IsMoving()) return;
  const engine::Vec3 here = transform()->Position();
  // The distance counts all three axes: 1.5 across and 1 up is about 1.8 and counts as reached,
  // while a z difference of 2 alone already prevents it.
  if ((here - nextPosition).Length() < kReachDistance) {
    if (!listBlockWay.empty()) {
      // Handlers run while the reached way is still at the front of the list. They may also hide
      // the character, as MultiMapController does, which is why activity is tested again further
      // down.
      if (BlockWay* reached = listBlockWay.front().Get()) onCompleteBlockWay.Invoke(reached);
      // A handler may have changed the list; drop the way that was reached.
      if (!listBlockWay.empty()) listBlockWay.erase(listBlockWay.begin());
    }
    SetVelocity({});
    // Cleared before CheckNextBlock, because StartMove may set the flag again there; clearing it
    // afterwards would cancel the new move.
    SetMoving(false);
    if (!CheckNextBlock()) {
      Play("Idle");
      if (FastForwardController* ff = FastForwardController::Instance()) ff->StopFastForward();
      if (useHardFrictionWhenStop) SetPhysicMaterial(hardFrictionPhysicMaterial2D);
    }
  }
  // Only a character still walking is pushed on: one that has just stopped keeps still.
  if (!IsMoving() || isDead || !gameObject()->ActiveInHierarchy()) return;
  const engine::Vec2 v = Velocity();
  // Both axes must be slow, so a character that is falling or still sliding is left alone. With a
  // start velocity of (3, 0) and a present one of (0.1, 0), it is set back to (3, 0).
  if (continuityMove && (currentVelocity.x != 0 || currentVelocity.y != 0) && std::abs(v.x) < kStuckSpeed &&
      std::abs(v.y) < kStuckSpeed)
    SetVelocity(currentVelocity);
}

bool Player::CheckNextBlock() {
  // Ways destroyed with their scene parts are skipped.
  while (!listBlockWay.empty() && !listBlockWay.front().Get()) listBlockWay.erase(listBlockWay.begin());
  // An empty list means the last way is done. True is returned for a win as well as for a new
  // move, so the caller skips its idle handling in both cases.
  if (listBlockWay.empty()) {
    gameObject()->SetActive(false);
    Win();
    return true;
  }
  BlockWay* first = listBlockWay.front().Get();
  if (first->canPass) {
    StartMove(first);
    return true;
  }
  return false;
}

void Player::Win() {
  if (!GameController::InPlay(gameObject())) return;
  if (GameController* game = GameController::Find()) game->Win(true);
}

void Player::Die() { DieCommon(); }

void Player::DieCommon() {
  if (isDead || !GameController::InPlay(gameObject())) return;
  // Set before the effects and the lose call, so a second hazard in the same frame returns at the
  // check above.
  isDead = true;
  Play("Die");
  SetVelocity({});
  for (const auto& ref : diePS) {
    engine::ParticleSystem* ps = ref.Get();
    // Entries whose particle system is gone are skipped, and the others still play.
    if (!ps) continue;
    // Detached so the effect stays where the character fell.
    ps->transform()->SetParent(nullptr, true);
    ps->gameObject()->SetActive(true);
    ps->Play();
  }
  if (GameController* game = GameController::Find()) game->Lose();
  if (SoundController* sound = SoundController::Instance()) sound->PlayDieSound();
}

void Player::ActiveInvisible() {
  gameObject()->SetLayer(kInvisibleLayer);
  // Ends an earlier pulse first, so two tweens never write the alpha at once. The new one swings
  // between 0.8 and 0.3, taking half a second each way.
  invisibleTween_.Kill();
  engine::Ref<engine::SkeletonAnimation> skeleton = skeleton_;
  invisibleTween_ = engine::Tweens::Number(
                        0.8f, 0.3f, 0.5f,
                        [skeleton](float alpha) {
                          if (engine::SkeletonAnimation* s = skeleton.Get()) s->SetColor({1, 1, 1, alpha});
                        },
                        gameObject())
                        .SetLoops(-1, engine::LoopType::Yoyo);
}

void Player::FlipY() {
  engine::Vec3 s = transform()->LocalScale();
  s.y = -s.y;
  transform()->SetLocalScale(s);
}

void Player::SetSkin(const std::string& skinName) {
  // Loading comes first because it initializes the loader's skeleton afresh; the skin is then
  // applied to the new rig.
  if (SkinLoader* loader = skinLoader.Get()) loader->LoadSkin();
  engine::SkeletonAnimation* skeleton = skeleton_.Get();
  if (!skeleton) return;
  skeleton->Initialize(false);
  const std::string name = skinName.empty() ? std::string(SkinHelper::defaultSkinName) : skinName;
  skeleton->SetSkin(name);
  // A reloaded rig starts without tracks; enter the animator's state again to pose it.
  if (engine::Animator* animator = animator_.Get())
    if (!animator->CurrentStateName().empty()) animator->Play(animator->CurrentStateName(), 0);
}

void Player::SetPhysicMaterial(const std::shared_ptr<engine::PhysicsMaterial2D>& material) {
  // Collider and body get the same material, so neither keeps the friction of the previous state.
  if (engine::Collider2D* collider = collider_.Get()) collider->sharedMaterial = material;
  if (engine::Rigidbody2D* body = body_.Get()) body->sharedMaterial = material;
}

void Player::OnTriggerEnter2D(engine::Collider2D* other) {
  if (isDead || !other || !other->gameObject()->CompareTag(kClimbZoneTag)) return;
  // Gravity is switched off so the descent keeps a steady pace: a climbVelocity of 1.5 gives a
  // velocity of (0, -1.5).
  if (engine::Rigidbody2D* body = body_.Get()) body->gravityScale = 0;
  SetVelocity({0, -climbVelocity});
  Play("Climb");
  // From here on StartMove gives the climbing velocity instead of a run, until the zone is left.
  moveType = MoveType::CLIMB;
}

void Player::OnTriggerStay2D(engine::Collider2D* other) {
  if (isDead || !other || !other->gameObject()->CompareTag(kClimbZoneTag)) return;
  // Repeated for as long as the zone is touched, so a stop at a waypoint inside it does not hold
  // the character there.
  SetVelocity({0, -climbVelocity});
}

void Player::OnTriggerExit2D(engine::Collider2D* other) {
  if (isDead || !other || !other->gameObject()->CompareTag(kClimbZoneTag)) return;
  SetVelocity({});
  // Gravity returns to 1 whatever it was before the zone, and RUN makes the next StartMove walk
  // again.
  if (engine::Rigidbody2D* body = body_.Get()) body->gravityScale = 1;
  Play("Idle");
  moveType = MoveType::RUN;
}
