#pragma once
// Routes the pointer to UI: raycasts the enabled canvases' graphics (topmost first), sends
// down/up/click/enter/exit and drag to the nearest handler up the hierarchy, keeps the selected
// object, and answers "is the pointer over the UI". Runs in the pointer phase, before the
// world colliders get the same pointer (they receive it regardless; the game filters).
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class Graphic;

struct UiRaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
};

class EventSystem : public FrameSystem {
 public:
  // Between the render system (-100, gathers events) and InputSystem (-90): its pointer phase
  // must decide what a press hits before the world colliders react to the same press, or a
  // button a collider shows in that frame would take the press too.
  int Order() const override { return -95; }
  void PointerPhase() override;

  // The event system of the running engine.
  static EventSystem& Current();
  // Every raycast-target graphic under a screen point, topmost first.
  std::vector<UiRaycastResult> RaycastAll(Vec2 screen) const;
  // Index of the first screen point no raycast target covers, -1 when all are covered; the
  // canvases are gathered once for all points.
  int FirstUncovered(const std::vector<Vec2>& screens) const;
  // True when the pointer is over any UI graphic that blocks the pointer.
  bool IsPointerOverGameObject() const;

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* g) { selected_ = g; }
  // Pixels the pointer must travel before a press becomes a drag.
  float dragThreshold = 10;

 private:
  template <class H>
  static H* FindHandler(GameObject* from, GameObject** owner = nullptr);

  PointerEventData data_;
  Ref<GameObject> press_, enter_, drag_, click_;
  Ref<GameObject> selected_;
  bool dragging_ = false;
};

}  // namespace engine
