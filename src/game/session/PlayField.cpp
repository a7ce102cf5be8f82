/*
 * Turns the layout of the gameplay HUD into the world-space rectangle left free for play. FromHud
 * gathers the HUD objects held by the controllers, projects their corners into canvas space and
 * grows a top or bottom band for each. WorldRect then cuts those fractions off the camera's view.
 * Contains and Intersection are plain rectangle tests on the results. No state is kept, so the
 * bands must be read again after a layout change.
 */
#include "session/PlayField.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "session/FastForwardController.h"
#include "session/GUIController.h"
#include "session/GameController.h"
#include "session/HintButton.h"

namespace {

// The HUD objects the gameplay screen's controllers show and hide during play.
std::vector<engine::GameObject*> HudObjects(const engine::Scene& gui) {
  // An object held by two controllers may be listed twice; this does no harm, because FromHud only
  // takes maxima.
  std::vector<engine::GameObject*> out;
  auto add = [&out](engine::GameObject* g) {
    if (g) out.push_back(g);
  };
  for (const auto& object : gui.AllObjects()) {
    if (auto* session = object->GetComponent<GameController>()) {
      add(session->topPanel.Get());
      add(session->homeButton.Get());
      add(session->buildingButton.Get());
      add(session->restartButton.Get());
      if (HintButton* hint = session->hintButton.Get()) add(hint->gameObject());
    }
    if (auto* fast = object->GetComponent<FastForwardController>())
      if (engine::Button* button = fast->fastForwardButton.Get()) add(button->gameObject());
    if (auto* gui_ = object->GetComponent<GUIController>()) add(gui_->skinButton.Get());
  }
  return out;
}

}  // namespace

PlayField::Bands PlayField::FromHud(const engine::Scene& gui, float margin) {
  Bands bands;
  for (engine::GameObject* object : HudObjects(gui)) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas) continue;
    const engine::Rect area = canvas->CanvasRect();
    // The band fractions are divided by this height.
    if (area.height <= 0) continue;
    // From the layout values, not the transform: hidden buttons have not been laid out yet.
    const engine::Rect parent = rect->ParentRect();
    // The pivot picks a point between the two anchors: anchors 0 and 1 with pivot 0.5 give 0.5. In
    // a parent with x -200 and width 400, an anchored position of 30 then puts the pivot at x 30.
    const engine::Vec2 anchor{rect->anchorMin.x + (rect->anchorMax.x - rect->anchorMin.x) * rect->pivot.x,
                              rect->anchorMin.y + (rect->anchorMax.y - rect->anchorMin.y) * rect->pivot.y};
    const engine::Vec2 pivot{parent.x + parent.width * anchor.x + rect->anchoredPosition.x,
                             parent.y + parent.height * anchor.y + rect->anchoredPosition.y};
    const engine::Rect own = rect->GetRect();
    engine::Affine2 toCanvas;
    if (engine::Transform* up = object->transform()->Parent())
      if (auto* parentRect = up->gameObject()->GetComponent<engine::RectTransform>())
        toCanvas = parentRect->LocalToCanvas();
    float low = 0, high = 0;
    // Bit 0 of i picks the right edge and bit 1 the far y edge, giving the four corners. Taking
    // the extremes after the transform also covers a rotated or flipped parent.
    for (int i = 0; i < 4; ++i) {
      const engine::Vec2 corner = toCanvas.Apply(
          {pivot.x + own.x + (i & 1 ? own.width : 0), pivot.y + own.y + (i & 2 ? own.height : 0)});
      low = i ? std::min(low, corner.y) : corner.y;
      high = i ? std::max(high, corner.y) : corner.y;
    }
    const float middle = area.y + area.height / 2;
    // An element centred exactly on the middle counts as top. With area.y -500, height 1000, low
    // 400 and margin 12, the top band is (-500 + 1000 - 400 + 12) / 1000 = 0.112.
    if ((low + high) / 2 >= middle)
      bands.top = std::max(bands.top, (area.y + area.height - low + margin) / area.height);
    else
      bands.bottom = std::max(bands.bottom, (high - area.y + margin) / area.height);
  }
  return bands;
}

// orthographicSize is half the view height. With centre y 0, size 5, bottom 0.2 and top 0.1, the
// field runs from -3 to 4. Bands that add up to more than 1 give height 0, never a negative one.
engine::Rect PlayField::WorldRect(engine::Vec2 center, float orthographicSize, float aspect, Bands bands) {
  const float height = 2 * orthographicSize;
  const float width = height * aspect;
  const float bottom = center.y - orthographicSize + height * bands.bottom;
  const float top = center.y + orthographicSize - height * bands.top;
  return {center.x - width / 2, bottom, width, std::max(0.f, top - bottom)};
}

engine::Rect PlayField::WorldRect(const engine::Camera& camera, Bands bands) {
  const engine::Vec3 p = camera.transform()->Position();
  return WorldRect({p.x, p.y}, camera.orthographicSize, camera.Aspect(), bands);
}

bool PlayField::Contains(const engine::Rect& outer, const engine::Rect& inner) {
  // Absorbs float rounding, so a rectangle that shares an edge with the outer one still counts as
  // inside.
  constexpr float kSlack = 1e-4f;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

engine::Rect PlayField::Intersection(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that only touch count as not meeting: spans 0..2 and 2..5 give x0 = x1 = 2.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}
