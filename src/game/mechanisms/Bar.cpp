/*
 * Slides a pull pin and decides in each frame whether it goes on, stops or recoils. A press
 * reaches StartMove, and Update then moves the bar until its lock, a jammed end, the limit box,
 * the travel range or the state of the game ends the slide. Starts and stops go through
 * SetIsStartedMove, so the flag and the looping sound change together. The sensors in Head and
 * Lock change isHeadLocked and isLimited, which are read here. The slide and lock sounds share one
 * audio source, so their order matters.
 */
#include "mechanisms/Bar.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundController.h"
#include "config/GameConfig.h"
#include "framework/GameMode.h"
#include "mechanisms/Lock.h"
#include "platform/anim/Animator.h"
#include "platform/device/Haptics.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/sound/AudioSource.h"
#include "platform/tween/Tweens.h"
#include "session/GameController.h"
#include "session/LevelController.h"
#include "widgets/BlinkHelper.h"

namespace {

const bool kRegistered = engine::ComponentType<Bar>("Bar")
                             .Base<BaseControl>()
                             .Field("animator", &Bar::animator)
                             .Field("movingPinSound", &Bar::movingPinSound)
                             .Field("lockSound", &Bar::lockSound)
                             .Field("hingle1", &Bar::hingle1)
                             .Field("hingle2", &Bar::hingle2)
                             .Field("speed", &Bar::speed)
                             .Field("barLock", &Bar::barLock)
                             .Field("rangeX", &Bar::rangeX)
                             .Field("rangeMinusX", &Bar::rangeMinusX)
                             .Field("rangeY", &Bar::rangeY)
                             .Field("rangeMinusY", &Bar::rangeMinusY)
                             .Field("currentLimitX", &Bar::currentLimitX)
                             .Field("currentLimitY", &Bar::currentLimitY)
                             .Field("isHeadLocked", &Bar::isHeadLocked)
                             .Field("isTailLocked", &Bar::isTailLocked)
                             .Field("canMoveWhilePlayerMoving", &Bar::canMoveWhilePlayerMoving)
                             .Field("barLayerMask", &Bar::barLayerMask)
                             .Register();

constexpr float kSameDirection = 0.0001f;  // squared distance between unit vectors
constexpr float kNoMove = 0.00001f;        // world units

engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }

bool NormalMode() { return LevelController::gameMode == GameMode::Normal; }

}  // namespace

void Bar::Start() {
  // The limit box and the travel range are both measured from this point, so it is read before any
  // slide.
  originPos = transform()->Position();
  if (GameConfig* config = GameConfig::Instance()) speed = config->barSpeed;
  source_ = gameObject()->GetComponent<engine::AudioSource>();
  // The hinges are drawn where the bar was set; they stay there while it slides.
  for (const auto& hinge : {hingle1, hingle2})
    if (engine::GameObject* g = hinge.Get()) g->transform()->SetParent(nullptr, true);
}

engine::AudioSource* Bar::Source() {
  if (!source_.Get()) source_ = gameObject()->GetComponent<engine::AudioSource>();
  return source_.Get();
}

engine::Vec2 Bar::Right() const { return transform()->Right(); }

bool Bar::IsOwnObject(const engine::GameObject* object) const {
  return object && (object == gameObject() || object->transform()->IsChildOf(transform()));
}

void Bar::SetIsStartedMove(bool moving) {
  isStartedMove_ = moving;
  PlayMovingPinSound(moving);
}

void Bar::OnPointerDown() {
  if (IsMouseOverUI()) return;
  StartMove();
}

// Does not test for the interface itself; OnPointerDown, BarSprite and Lock do that before
// calling.
void Bar::StartMove() {
  engine::Haptics::Pulse();
  SetIsStartedMove(true);
  if (LevelController::gameMode == GameMode::TurnBase && !isLimited) {
    const engine::Vec2 from = Flat(transform()->Position());
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::RaycastAll(from, -Right(), kObstacleRayLength, barLayerMask.value)) {
      engine::GameObject* hitObject = hit.collider->gameObject();
      // The ray starts inside this bar's own colliders; those never refuse the pull.
      if (IsOwnObject(hitObject)) continue;
      engine::Log::Info("Hit: {}", hitObject->Name());
      for (BlinkHelper* blink : hitObject->GetComponentsInParent<BlinkHelper>(true)) blink->Blink();
      // Returning before OnUse keeps a refused pull from being announced as a use.
      SetIsStartedMove(false);
      return;
    }
  }
  OnUse();
}

void Bar::Update() {
  if (GameController* game = GameController::Find()) {
    if (game->isOver || (game->isMoving && !canMoveWhilePlayerMoving)) {
      if (isStartedMove_) SetIsStartedMove(false);
      return;
    }
  }
  // Position before this frame's step; CheckLock takes the direction of travel from it.
  const engine::Vec3 p0 = transform()->Position();
  if (isStartedMove_) {
    Lock* lock = barLock.Get();
    if (lock && lock->CheckLock()) {
      // Stopping the slide stops the shared audio source, so the lock sound has to come after it.
      SetIsStartedMove(false);
      PlayLockSound();
      return;
    }
    // At speed 10 and a frame of 0.02 seconds the step is 0.2 units against the local x axis.
    const engine::Vec2 step = -Right() * (engine::Time::DeltaTime() * speed);
    transform()->SetPosition(p0 + engine::Vec3{step.x, step.y, 0});
    if (CheckLock(p0)) return;
  }
  // Outside normal mode an idle bar is left alone; in normal mode the limit box also holds a bar
  // that is not sliding.
  if (!NormalMode() && !isStartedMove_) return;
  engine::Vec3 p = transform()->Position();
  if (isLimited) {
    // The box surrounds originPos, not the current position: with an origin x of 2 and a limit of
    // 0.05, x is kept between 1.95 and 2.05.
    p.x = std::clamp(p.x, originPos.x - currentLimitX, originPos.x + currentLimitX);
    p.y = std::clamp(p.y, originPos.y - currentLimitY, originPos.y + currentLimitY);
    if (isStartedMove_) SetIsStartedMove(false);
    transform()->SetPosition(p);
  } else if (p.x > originPos.x + rangeX || p.x < originPos.x - rangeMinusX || p.y > originPos.y + rangeY ||
             p.y < originPos.y - rangeMinusY) {
    if (isStartedMove_) SetIsStartedMove(false);
  }
  // Since the check after the step, only the clamp can have moved the bar.
  CheckLock(p0);
}

bool Bar::CheckLock(engine::Vec3 origin) {
  const engine::Vec3 here = transform()->Position();
  const engine::Vec2 delta = Flat(here - origin);
  // A move near zero has no usable direction. A zero d lies at squared distance 1 from either unit
  // vector, so it never counts as blocked.
  const engine::Vec2 d = delta.Length() < kNoMove ? engine::Vec2{} : delta.Normalized();
  const engine::Vec2 right = Right();
  // The head stops the pull and the tail stops the opposite way. With right (1, 0) a pull gives d
  // = (-1, 0), so d + right is zero and the head case matches.
  const bool blocked = (isHeadLocked && (d + right).SqrLength() < kSameDirection) ||
                       (isTailLocked && (d - right).SqrLength() < kSameDirection);
  if (!blocked) return false;
  SetIsStartedMove(false);
  if (NormalMode()) {
    transform()->SetPosition(origin);
    // Points back against the move: with an origin x of 2 and d = (-1, 0) the bar ends at 2.15.
    const engine::Vec3 recoil = origin - engine::Vec3{d.x, d.y, 0} * kRecoilDistance;
    engine::Tweens::Move(transform(), recoil, kRecoilSeconds);
  }
  PlayLockSound();
  return true;
}

void Bar::Limit() {
  isLimited = true;
  currentLimitX = kLockedLimit;
  currentLimitY = kLockedLimit;
}

// The limit sizes stay set; isLimited alone decides whether Update applies them.
void Bar::UnLimit() { isLimited = false; }

void Bar::RunEffectDissolve() {
  if (engine::Animator* a = animator.Get()) a->Play("Dissolve");
}

void Bar::PlayMovingPinSound(bool isPlay) {
  engine::AudioSource* source = Source();
  if (!source) return;
  if (isPlay) {
    if (source->IsPlaying() || !SoundController::isSFXOn()) return;
    source->clip = movingPinSound;
    source->loop = true;
    source->Play();
  } else {
    source->Stop();
    source->clip = engine::AudioClip{};
    source->loop = false;
  }
}

void Bar::PlayLockSound() {
  engine::AudioSource* source = Source();
  if (!source) return;
  source->Stop();
  if (SoundController::isSFXOn()) source->PlayOneShot(lockSound);
}

// Follows the axis line from the bar's position. With position (1, 2), axis (0.6, 0.8) and x = 4
// the result is 2 + 3 * 0.8 / 0.6 = 6.
float Bar::GetNewPosByX(float x) const {
  const engine::Vec2 r = Right();
  if (std::abs(r.x) < kNoMove) return 0;
  const engine::Vec3 p = transform()->Position();
  return p.y + (x - p.x) * r.y / r.x;
}

float Bar::GetNewPosByY(float y) const {
  const engine::Vec2 r = Right();
  if (std::abs(r.y) < kNoMove) return 0;
  const engine::Vec3 p = transform()->Position();
  return p.x + (y - p.y) * r.x / r.y;
}
