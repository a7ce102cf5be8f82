#pragma once
// An end handle of a rotating bar: dragging it turns the bar around the other end; letting go
// drops it onto the peg it touches (one use) or lets the bar spring back. It also tracks the peg
// it touches and the peg it sits on. Not operable while the character walks unless allowed
// (always allowed in the timed chase).
#include "mechanisms/BaseControl.h"
#include "platform/engine/Ref.h"

class DelayFunctionHelper;
class RotateBar;
class Stick;

class HeadRotateBar : public BaseControl {
 public:
  // Seconds (game time) the stand-in blocker stays after a release.
  static constexpr float kFakeZoneSeconds = 0.3f;

  engine::Ref<RotateBar> rotateBar;
  bool isMouseDown = false;
  engine::Ref<DelayFunctionHelper> delayHelper;
  engine::Ref<Stick> stick;         // free peg this end touches now
  float lastRotation = 0;           // world degrees saved while this end is the pivot
  engine::Ref<Stick> currentStick;  // peg this end was dropped on
  bool canControlWhileMoving = false;

  RotateBar* Owner();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  // The drag may turn the bar in this frame.
  bool CanControl() const;
  void Release();

  bool pressAccepted_ = false;
};
