#pragma once
// Shared fixture for the dragged controls: the level-play fixture plus pointer gestures in world
// units (press, move, release one frame each), a full-screen popup to press through, and the
// control events seen on the bus.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LevelPlayFixture.h"
#include "mechanisms/BaseControl.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace control_test {

using engine::Vec2;
using engine::Vec3;

class ControlFixture : public level_test::LevelPlayFixture {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    engine::EventSystem::Current();
    for (const char* name : {BaseControl::ON_ACTIVE_LEVEL, BaseControl::ON_USE_CONTROL})
      EventSystemServiceStatic::AddListener(this, name, "record",
                                            [this, name](const EventArgs&) { events_.push_back(name); });
  }

  void Send(engine::PointerPhase phase, Vec2 world) {
    engine::Input::Inject({phase, engine::Input::WorldToScreen(world)});
    Step();
  }
  void Press(Vec2 world) { Send(engine::PointerPhase::Down, world); }
  void MoveTo(Vec2 world) { Send(engine::PointerPhase::Move, world); }
  void Release(Vec2 world) { Send(engine::PointerPhase::Up, world); }
  // Press at `from`, `moves` frames in even steps to `to`, then release there.
  void Drag(Vec2 from, Vec2 to, int moves = 10) {
    Press(from);
    for (int i = 1; i <= moves; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / moves));
    Release(to);
  }
  // Press at `from` and sweep around `center` by `degrees` in `moves` frames, then release.
  void Sweep(Vec2 center, Vec2 from, float degrees, int moves = 10, bool release = true) {
    Press(from);
    for (int i = 1; i <= moves; ++i) MoveTo(center + (from - center).Rotated(degrees * i / moves));
    if (release) Release(center + (from - center).Rotated(degrees));
  }
  // A popup covering the whole screen.
  void CoverWithPopup() {
    engine::GameObject* canvas = Make("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* panel = Make("Popup", canvas->transform());
    panel->AddComponent<engine::RectTransform>()->sizeDelta = {1080, 1920};
    panel->AddComponent<engine::Image>();
    Step();
  }
  int Uses() const {
    return static_cast<int>(std::count(events_.begin(), events_.end(), BaseControl::ON_USE_CONTROL));
  }
  static Vec2 Pos(const engine::Component* c) { return c->transform()->Position().xy(); }

  std::vector<std::string> events_;
};

}  // namespace control_test
