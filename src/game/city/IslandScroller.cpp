/*
 * Turns pointer input into sideways movement of the camera holder. Each frame Update passes the
 * button state and the mirrored pointer position to Step, which runs a small drag cycle: a press
 * records the grab, holding moves the holder, and the release may start one short tween. The last
 * two wanted positions are kept between frames to decide that final move.
 */
#include "city/IslandScroller.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

namespace Tessel::CityBuildingModule {

void from_json(const nlohmann::json& j, IslandScroller::Borders& b) {
  b.MaxBorder = j.value("MaxBorder", 0.f);
  b.MinBorder = j.value("MinBorder", 0.f);
}
void to_json(nlohmann::json& j, const IslandScroller::Borders& b) {
  j = {{"MaxBorder", b.MaxBorder}, {"MinBorder", b.MinBorder}};
}
namespace {
const bool kRegistered = engine::ComponentType<IslandScroller>("IslandScroller")
                             .Field("_cameraHolder", &IslandScroller::_cameraHolder)
                             .Field("_uiCamera", &IslandScroller::_uiCamera)
                             .Field("_bordersOffset", &IslandScroller::_bordersOffset)
                             .Field("_borders", &IslandScroller::_borders)
                             .Field("EnableScroll", &IslandScroller::EnableScroll)
                             .Register();
}

float IslandScroller::PointerX() const {
  const engine::Vec2 screen = engine::Input::MousePosition();
  float x;
  if (engine::Camera* camera = _uiCamera.Get()) {
    x = camera->ScreenToWorldPoint(screen).x;
  } else {
    const engine::Vec2 size = engine::Camera::ScreenSize();
    // Maps pixels to a view 10 units high and centred on 0: on a 1920x1080 screen, x = 1500 gives
    // (1500 - 960) * 10 / 1080 = 5, returned as -5. A zero height gives 0 instead of a division by
    // zero.
    x = size.y > 0 ? (screen.x - size.x / 2) * (10.f / size.y) : 0.f;
  }
  return -x;
}

void IslandScroller::Update() {
  if (!EnableScroll) return;
  Step(engine::Input::GetMouseButtonDown(), engine::Input::GetMouseButton(),
       engine::Input::GetMouseButtonUp(), PointerX());
}

void IslandScroller::Step(bool pressedThisFrame, bool held, bool released, float pointerX) {
  engine::GameObject* holder = _cameraHolder.Get();
  if (!holder) return;
  engine::Transform* t = holder->transform();
  if (pressedThisFrame && !_isScrollBegan) {
    _isScrollBegan = true;
    // Keeps the grab offset so the holder doesn't jump: grabbed at pointer 5 with the holder at 2,
    // the offset is 3, and a pointer at 6 then asks for 3.
    deltaX = pointerX - t->Position().x;
    _newPos = _exPos = t->Position().x;
    return;
  }
  if (!_isScrollBegan) return;
  if (held && !released) {
    _exPos = _newPos;
    _newPos = pointerX - deltaX;
    _isRightSwipe = _exPos > _newPos;
    if (_newPos > _borders.MaxBorder) _outOfBordersLeft = true;
    if (_newPos < _borders.MinBorder) _outOfBordersLeft = false;
    // Past a border the holder stays at its last allowed place while _newPos keeps following the
    // pointer, which is how the release knows the drag went too far.
    if (!OutOfBorders(_newPos)) t->SetPositionX(_newPos);
    return;
  }
  _isScrollBegan = false;
  const float step = 3 * _bordersOffset;
  const float x = t->Position().x;
  if (OutOfBorders(_newPos)) {
    engine::Tweens::MoveX(t, _outOfBordersLeft ? x - step : x + step, 0.3f);
  } else if (std::fabs(_exPos - _newPos) > 0.15f) {
    // A flick needs more than 0.15 units between the last two positions and goes on in the same
    // direction: from 2.0 to 1.7 with an offset of 1, the holder glides 3 units toward lower x.
    engine::Tweens::MoveX(t, _isRightSwipe ? x - step : x + step, 0.3f);
  }
}

}  // namespace Tessel::CityBuildingModule
