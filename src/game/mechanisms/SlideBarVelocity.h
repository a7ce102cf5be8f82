#pragma once
// The physics-driven slide bar: a dynamic body that the drag moves by setting its velocity
// towards the target point instead of placing it, so it pushes and is stopped by what it meets.
// Every drag frame counts as a use; letting go anywhere stops it.
#include "mechanisms/SlideBar.h"

namespace engine {
class Rigidbody2D;
}

class SlideBarVelocity : public SlideBar {
 public:
  engine::Rigidbody2D* Body();

  void Tick() override;
  void Drag() override;
  // Sets the velocity towards `position` at `speed`; zero when already there.
  void SetNewPosition(engine::Vec3 position) override;
  // Tests the move towards `target`; stops the bar (true) when it would leave the travel circle
  // outwards or push into a locked side.
  bool CheckLock(engine::Vec3 target) override;

  void Awake() override;

 private:
  void Stop();
  engine::Ref<engine::Rigidbody2D> body_;
};
