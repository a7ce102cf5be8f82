#pragma once
// A bar the player drags along its own axis (its local x) between two end stops. The bar follows
// the finger's movement scaled by `speed` and frame time, stays inside the circle around the
// centre of travel, and will not push further into another bar that it ran against. Levels use
// it as a sliding gate; SlideBarVelocity is the physics-driven variant.
#include <vector>

#include "mechanisms/BaseControl.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class SlideBar : public BaseControl {
 public:
  // Squared distance under which two unit directions count as the same.
  static constexpr float kSameDirection = 0.0001f;
  // World units under which a move counts as none.
  static constexpr float kNoMove = 0.00001f;
  // |axis component| under which the bar counts as vertical or horizontal.
  static constexpr float kAxisAligned = 0.001f;

  float speed = 10;
  engine::Ref<engine::GameObject> leftLock, rightLock;
  engine::Vec3 lastMousePos;
  bool isMouseDown = false;
  bool isLeftLock = false, isRightLock = false;
  engine::Vec3 centerPoint;
  float distanceFromLockToCenter = 0;
  engine::Vec2 lastMoveDirection;
  std::vector<engine::Ref<engine::GameObject>> collisionBars;

  float DistanceToLeftLock() const;
  float DistanceToRightLock() const;
  // World unit vector of the bar's local x axis; "right" below.
  engine::Vec2 Right() const;

  virtual void Tick();
  virtual void Drag();
  virtual void SetNewPosition(engine::Vec3 position);
  // After a move from `origin`: undoes it when it left the travel circle or pushed into a
  // locked side; true when undone.
  virtual bool CheckLock(engine::Vec3 origin);

  void Start() override;
  void Update() override { Tick(); }
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;

 protected:
  // Where the axis line through the bar reaches the pointer's move from `from` to `to`.
  engine::Vec3 TargetPosition(engine::Vec3 from, engine::Vec3 to) const;
  // The press belongs to this drag (not over the interface, level still running).
  bool pressAccepted_ = false;
};
