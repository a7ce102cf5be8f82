#pragma once
// Turns SDL mouse/touch events (read by the render system) and injected events into the polled
// pointer state, and routes press, drag and release to world colliders: a press goes to the
// nearest collider under the pointer (triggers included), drag is sent every frame while held,
// and release goes to the pressed object wherever the pointer is let go. Works at any time scale.
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/input/PointerEvent.h"

namespace engine {

class InputSystem : public FrameSystem {
 public:
  int Order() const override { return -90; }  // after the render system gathered events
  void BeginFrame() override;
  void PointerPhase() override;

  void Inject(PointerEvent event) { injected_.push_back(event); }

  bool down = false;  // pressed this frame
  bool held = false;  // held now
  bool up = false;    // released this frame
  Vec2 position;      // screen pixels
  // The object whose collider took the current press (null when none or released).
  GameObject* PressedObject() const { return pressed_.Get(); }

 private:
  void Apply(const PointerEvent& e);
  GameObject* HitObject(Vec2 screen) const;

  std::vector<PointerEvent> injected_;
  // Down and Up in one frame are split so both phases are seen.
  std::vector<PointerEvent> carried_;
  std::vector<PointerEvent> events_;  // this frame's, in order
  bool pressStarted_ = false;
  bool pressEnded_ = false;
  Ref<GameObject> pressed_;
};

}  // namespace engine
