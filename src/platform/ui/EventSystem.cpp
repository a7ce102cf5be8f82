/*
 * Turns the input system's pointer state into UI handler calls. Each pointer phase with a press,
 * hold or release raycasts once, takes the topmost graphic's object, and looks up its ancestors
 * for a handler of each event. The objects found at press time are kept in weak-style references
 * until release, so up, click and drag go to what was pressed and not to what is now under the
 * pointer. The raycast queries use the same canvas entries that drawing does.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

EventSystem& EventSystem::Current() { return Engine::Current().System<EventSystem>(); }

// Returns the nearest active, enabled handler, starting at `from` itself. The owner is the object
// that holds it, or null when none is found, which lets callers compare targets without keeping
// handler pointers.
template <class H>
H* EventSystem::FindHandler(GameObject* from, GameObject** owner) {
  for (Transform* t = from ? from->transform() : nullptr; t; t = t->Parent()) {
    GameObject* g = t->gameObject();
    for (auto& c : g->Components())
      if (ComponentIndex::Is<H>(c.get()) && c->IsActiveAndEnabled()) {
        H* h = ComponentCast<H>(c.get());
        if (owner) *owner = g;
        return h;
      }
  }
  if (owner) *owner = nullptr;
  return nullptr;
}

namespace {
// The entry's graphic takes a pointer at canvas point `cp`.
Graphic* Hit(const CanvasEntry& e, Vec2 cp) {
  Graphic* g = e.graphic.Get();
  if (!g || !g->raycastTarget || !e.blocksRaycasts) return nullptr;
  if (e.clipped && !e.clip.Contains(cp)) return nullptr;
  auto* rt = g->GetRectTransform();
  // The point is taken back into the graphic's own units, so rotated or scaled graphics are tested
  // by their real shape.
  if (!rt || !rt->GetRect().Contains(e.toCanvas.Inverse().Apply(cp))) return nullptr;
  return g;
}
}  // namespace

std::vector<UiRaycastResult> EventSystem::RaycastAll(Vec2 screen) const {
  std::vector<UiRaycastResult> hits;
  auto canvases = Canvas::AllEnabled();
  // Both loops run backwards because canvases and entries come in draw order, where the last one
  // is on top.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    Vec2 cp = canvas->ScreenToCanvas(screen);
    auto entries = canvas->Collect();
    for (auto e = entries.rbegin(); e != entries.rend(); ++e)
      if (Graphic* g = Hit(*e, cp)) hits.push_back({g->gameObject(), g});
  }
  return hits;
}

int EventSystem::FirstUncovered(const std::vector<Vec2>& screens) const {
  if (screens.empty()) return -1;
  // Every raycast target's rectangle and inverse placement, worked out once for all points.
  struct Target {
    Canvas* canvas;
    Affine2 fromCanvas;
    Rect rect;
    bool clipped;
    Rect clip;
  };
  // Order does not matter here, as one covering target is enough, so the list stays in draw order
  // with each canvas's targets together.
  std::vector<Target> targets;
  for (Canvas* canvas : Canvas::AllEnabled())
    for (const CanvasEntry& e : canvas->Collect()) {
      Graphic* g = e.graphic.Get();
      if (!g || !g->raycastTarget || !e.blocksRaycasts) continue;
      if (auto* rt = g->GetRectTransform())
        targets.push_back({canvas, e.toCanvas.Inverse(), rt->GetRect(), e.clipped, e.clip});
    }
  for (size_t i = 0; i < screens.size(); ++i) {
    Canvas* canvas = nullptr;
    Vec2 cp;
    bool covered = false;
    for (const Target& t : targets) {
      // Converts the point only when the canvas changes. The null start makes the first target
      // convert it.
      if (t.canvas != canvas) {
        canvas = t.canvas;
        cp = canvas->ScreenToCanvas(screens[i]);
      }
      if ((!t.clipped || t.clip.Contains(cp)) && t.rect.Contains(t.fromCanvas.Apply(cp))) {
        covered = true;
        break;
      }
    }
    if (!covered) return static_cast<int>(i);
  }
  return -1;
}

bool EventSystem::IsPointerOverGameObject() const {
  auto* in = Engine::Current().FindSystem<InputSystem>();
  return in && !RaycastAll(in->position).empty();
}

void EventSystem::PointerPhase() {
  auto& in = Engine::Current().System<InputSystem>();
  Vec2 pos = in.position;
  // Updated even when idle, so the first press frame reports movement since the last phase and not
  // since the last press.
  data_.delta = pos - data_.position;
  data_.position = pos;
  if (!in.down && !in.held && !in.up) return;  // touch-like: nothing happens between presses

  auto hits = RaycastAll(pos);
  GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
  auto send = [&](auto* handler, const char* what, auto fn) {
    if (handler) Engine::Guard(what, [&] { fn(handler); });
  };

  // Enter / exit follow the object under the pointer while it is held.
  GameObject* exitOwnerOld = nullptr;
  GameObject* exitOwnerNew = nullptr;
  auto* oldExit = FindHandler<IPointerExitHandler>(enter_.Get(), &exitOwnerOld);
  FindHandler<IPointerExitHandler>(top, &exitOwnerNew);
  if (enter_.Get() != top) {
    // Exit is sent only when the handling object changes: moving between two children of one
    // button does not leave the button.
    if (oldExit && exitOwnerOld != exitOwnerNew)
      send(oldExit, "pointer exit", [&](auto* h) { h->OnUIPointerExit(data_); });
    GameObject* enterOwner = nullptr;
    if (auto* enter = FindHandler<IPointerEnterHandler>(top, &enterOwner))
      send(enter, "pointer enter", [&](auto* h) { h->OnUIPointerEnter(data_); });
    enter_ = top;
  }
  data_.pointerEnter = enter_.Get();

  // Press, hold and release are separate checks in this order, so a press and release reported in
  // the same frame still make a click.
  if (in.down) {
    data_.pressPosition = pos;
    dragging_ = false;
    GameObject* owner = nullptr;
    auto* down = FindHandler<IPointerDownHandler>(top, &owner);
    GameObject* clickOwner = nullptr;
    FindHandler<IPointerClickHandler>(top, &clickOwner);
    // The down handler's object is preferred; an object that only handles clicks still counts as
    // pressed.
    press_ = owner ? owner : clickOwner;
    click_ = clickOwner;
    GameObject* dragOwner = nullptr;
    FindHandler<IDragHandler>(top, &dragOwner);
    drag_ = dragOwner;
    data_.pointerPress = press_.Get();
    // Pressing where there is no down or click handler clears the selection.
    selected_ = press_;
    send(down, "pointer down", [&](auto* h) { h->OnUIPointerDown(data_); });
  }

  if (in.held && !in.down) {
    GameObject* d = drag_.Get();
    // The distance must exceed the threshold: from (100, 100) to (106, 108) is exactly 10, so with
    // the default it is still a press.
    if (d && !dragging_ && Vec2::Distance(pos, data_.pressPosition) > dragThreshold) {
      dragging_ = true;
      data_.dragging = true;
      send(FindHandler<IBeginDragHandler>(d), "begin drag", [&](auto* h) { h->OnUIBeginDrag(data_); });
    }
    // Drag every held frame once dragging (also the frame it began), like the press-drag of colliders.
    if (d && dragging_) send(FindHandler<IDragHandler>(d), "drag", [&](auto* h) { h->OnUIDrag(data_); });
  }

  if (in.up) {
    data_.pointerPress = press_.Get();
    send(FindHandler<IPointerUpHandler>(press_.Get()), "pointer up",
         [&](auto* h) { h->OnUIPointerUp(data_); });
    GameObject* clickNow = nullptr;
    FindHandler<IPointerClickHandler>(top, &clickNow);
    // Compares handler owners, not graphics, so pressing a button's label and releasing on its
    // icon clicks. A press that became a drag never does.
    if (!dragging_ && click_.Get() && clickNow == click_.Get())
      send(FindHandler<IPointerClickHandler>(clickNow), "pointer click",
           [&](auto* h) { h->OnUIPointerClick(data_); });
    if (dragging_)
      if (GameObject* d = drag_.Get())
        send(FindHandler<IEndDragHandler>(d), "end drag", [&](auto* h) { h->OnUIEndDrag(data_); });
    // A lifted finger leaves whatever it was over.
    if (auto* exit = FindHandler<IPointerExitHandler>(enter_.Get()))
      send(exit, "pointer exit", [&](auto* h) { h->OnUIPointerExit(data_); });
    // Cleared so that the next press sends enter again, even on the same object.
    enter_ = nullptr;
    press_ = click_ = drag_ = nullptr;
    dragging_ = false;
    data_.dragging = false;
    data_.pointerPress = nullptr;
  }
}

}  // namespace engine
