#pragma once
// The pull pin. A press sends it sliding along its pull direction (its negative local x axis) at
// `speed` until it leaves its travel box, pushes into another bar through an end sensor (a small
// recoil and a clunk), or its lock holds it. Blocks the character's ways while it lies in them.
#include "mechanisms/BaseControl.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics/LayerMask.h"
#include "platform/sound/AudioClip.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
}  // namespace engine
class Lock;

class Bar : public BaseControl {
 public:
  // Half-size (world units) of the box a locked bar is held in.
  static constexpr float kLockedLimit = 0.05f;
  // Distance (world units) and time (seconds) of the recoil off an obstacle.
  static constexpr float kRecoilDistance = 0.15f;
  static constexpr float kRecoilSeconds = 0.3f;
  // Length (world units) of the free-path check in the turn-limited mode.
  static constexpr float kObstacleRayLength = 1.0f;

  engine::Ref<engine::Animator> animator;
  engine::AudioClip movingPinSound, lockSound;
  engine::Ref<engine::GameObject> hingle1, hingle2;
  float speed = 10;  // world units per second; GameConfig::barSpeed at start
  engine::Ref<Lock> barLock;
  float rangeX = 0, rangeMinusX = 0, rangeY = 0, rangeMinusY = 0;  // travel box around originPos
  float currentLimitX = 0, currentLimitY = 0;
  bool isHeadLocked = true;
  bool isTailLocked = true;
  bool canMoveWhilePlayerMoving = false;
  engine::LayerMask barLayerMask;
  engine::Vec3 originPos;
  bool isLimited = false;

  bool IsStartedMove() const { return isStartedMove_; }
  // Also starts or stops the slide sound.
  void SetIsStartedMove(bool moving);

  void StartMove();
  // True (and the slide stopped) when the move from `origin` pushed into a locked end.
  bool CheckLock(engine::Vec3 origin);
  void Limit();
  void UnLimit();
  void RunEffectDissolve();
  void PlayMovingPinSound(bool isPlay);
  void PlayLockSound();
  // The y (x) of the bar's axis line at the given x (y); 0 when the axis never reaches it.
  float GetNewPosByX(float x) const;
  float GetNewPosByY(float y) const;
  // World unit vector of the local x axis; the pull goes the other way.
  engine::Vec2 Right() const;

  void Start() override;
  void Update() override;
  void OnPointerDown() override;

 private:
  engine::AudioSource* Source();
  // A collider of this bar (or of its parts).
  bool IsOwnObject(const engine::GameObject* object) const;

  bool isStartedMove_ = false;
  engine::Ref<engine::AudioSource> source_;
};
