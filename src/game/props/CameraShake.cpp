/*
 * Runs two independent motions from one Update(): MainAxis glides in world space while ShakeAxis
 * shakes in local space. Move() and Shake() fill in the state and enable the component, and
 * Update() disables it again once neither motion is running. Either one may start or end while the
 * other goes on.
 */
#include "props/CameraShake.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace {
const bool kRegistered = engine::ComponentType<CameraShake>("CameraShake")
                             .Field("MoveSpeed", &CameraShake::MoveSpeed)
                             .Field("SnapDistance", &CameraShake::SnapDistance)
                             .Field("MainAxis", &CameraShake::MainAxis)
                             .Field("ShakeAxis", &CameraShake::ShakeAxis)
                             .Register();

// Takes one step of at most maxStep and lands exactly on the goal when it is within reach: from 0
// to 5 with steps of 2 it gives 2, 4, 5.
engine::Vec3 Towards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
  const engine::Vec3 d = to - from;
  const float length = d.Length();
  if (length <= maxStep || length < 1e-6f) return to;
  return from + d * (maxStep / length);
}

float Distance2D(engine::Vec3 a, engine::Vec3 b) { return engine::Vec2::Distance({a.x, a.y}, {b.x, b.y}); }
}  // namespace

void CameraShake::Awake() {
  // The rest position has to be read before a shake displaces the axis, because each shake ends by
  // returning to it.
  if (engine::GameObject* axis = ShakeAxis.Get()) {
    _baseX = axis->transform()->LocalPosition().x;
    _baseY = axis->transform()->LocalPosition().y;
  }
  SetEnabled(false);
}

void CameraShake::Move(float x, float y, float speed) {
  // The goal is measured from this object, not from MainAxis, so where MainAxis stands in
  // mid-glide does not affect it.
  const engine::Vec3 own = transform()->Position();
  _newPosition = {own.x + x, own.y + y, own.z};
  _currentMoveSpeed = speed > 0 ? speed : MoveSpeed;
  isMoving_ = true;
  SetEnabled(true);
}

void CameraShake::SetPosition(engine::Vec2 p) {
  engine::GameObject* axis = MainAxis.Get();
  if (!axis) return;
  const engine::Vec3 current = axis->transform()->Position();
  axis->transform()->SetPosition({p.x, p.y, current.z});
}

void CameraShake::Shake(float intensity, int shakes, float speed) {
  SetEnabled(true);
  _isShaking = true;
  _shakeCount = shakes;
  _shakeIntensity = intensity;
  _shakeSpeed = speed;
  DetermineNextShakePosition();
}

void CameraShake::DetermineNextShakePosition() {
  // Random points lie around local zero, not around the rest position; z is kept so that the shake
  // does not change the depth.
  const float z = ShakeAxis.Get() ? ShakeAxis.Get()->transform()->LocalPosition().z : 0;
  _nextShakePosition = {engine::Random::Range(-_shakeIntensity, _shakeIntensity),
                        engine::Random::Range(-_shakeIntensity, _shakeIntensity), z};
}

void CameraShake::Update() {
  const float dt = engine::Time::DeltaTime();
  if (_isShaking) {
    if (engine::GameObject* axis = ShakeAxis.Get()) {
      engine::Transform* t = axis->transform();
      t->SetLocalPosition(Towards(t->LocalPosition(), _nextShakePosition, _shakeSpeed * dt));
      // Close enough counts as arrived: with intensity 0.3 the limit is 0.06 units.
      if (Distance2D(t->LocalPosition(), _nextShakePosition) < _shakeIntensity / 5) {
        // With 4 shakes the axis visits three random points (the first chosen by Shake()), heads
        // for the rest position when the count reaches 1, and finishes at 0.
        --_shakeCount;
        if (_shakeCount <= 0) {
          _isShaking = false;
          // Arrival is only approximate, so the exact rest position is set here; otherwise small
          // errors would remain after the shake.
          t->SetLocalPosition({_baseX, _baseY, t->LocalPosition().z});
          if (!isMoving_) SetEnabled(false);
        } else if (_shakeCount == 1) {
          _nextShakePosition = {_baseX, _baseY, t->LocalPosition().z};
        } else {
          DetermineNextShakePosition();
        }
      }
    } else {
      _isShaking = false;
    }
  }
  if (isMoving_) {
    engine::GameObject* axis = MainAxis.Get();
    if (!axis) {
      isMoving_ = false;
    } else {
      engine::Transform* t = axis->transform();
      t->SetPosition(Towards(t->Position(), _newPosition, _currentMoveSpeed * dt));
      if (Distance2D(t->Position(), _newPosition) < SnapDistance) {
        t->SetPosition(_newPosition);
        isMoving_ = false;
        if (!_isShaking) SetEnabled(false);
      }
    }
  }
  // Also covers a missing axis, where the branches above only clear their flag.
  if (!_isShaking && !isMoving_) SetEnabled(false);
}
