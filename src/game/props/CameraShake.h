#pragma once
// Moves the level camera rig and shakes it: MainAxis glides to a target and snaps within
// SnapDistance, ShakeAxis wobbles through random local points and comes back to where it was.
// Enabled only while it has work. Bombs shake it (intensity 0.3, 4 shakes, speed 10).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class CameraShake : public engine::Component {
 public:
  float MoveSpeed = 10;        // units per second
  float SnapDistance = 0.25f;  // world units
  engine::Ref<engine::GameObject> MainAxis;
  engine::Ref<engine::GameObject> ShakeAxis;

  bool IsMoving() const { return isMoving_; }
  bool IsShaking() const { return _isShaking; }

  // Glides MainAxis to this object's position + (x, y); a speed of 0 or less uses MoveSpeed.
  void Move(float x, float y, float speed = 0);
  void SetPosition(engine::Vec2 p);
  // Restarts any running shake with these values.
  void Shake(float intensity, int shakes, float speed);
  void Shake() { Shake(0.3f, 4, 10); }
  void DetermineNextShakePosition();

  void Awake() override;
  void Update() override;

 private:
  engine::Vec3 _newPosition;
  float _currentMoveSpeed = 0;
  bool isMoving_ = false;
  bool _isShaking = false;
  int _shakeCount = 0;
  float _shakeIntensity = 0;
  float _shakeSpeed = 0;
  float _baseX = 0;
  float _baseY = 0;
  engine::Vec3 _nextShakePosition;
};
