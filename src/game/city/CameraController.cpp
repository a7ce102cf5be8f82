/*
 * Moves the city view onto a building spot and back with tweens. Two transforms share the work:
 * the camera's own local position and size make the close-up, while this object's x slides along
 * the islands. Awake records the normal size that both CameraFocusOnSpot and UnFocus start from,
 * so it has to run before them.
 */
#include "city/CameraController.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

namespace Tessel::CityBuildingModule {
namespace {
// A second class of this name lives in the level props; the city's is registered fully qualified.
const bool kRegistered = engine::ComponentType<CameraController>("Tessel.CityBuildingModule.CameraController")
                             .Field("_cameraTransform", &CameraController::_cameraTransform)
                             .Field("_zoomXPositionOffset", &CameraController::_zoomXPositionOffset)
                             .Register();
}  // namespace

void CameraController::Awake() {
  if (engine::GameObject* cam = _cameraTransform.Get())
    if (auto* camera = cam->GetComponent<engine::Camera>()) baseSize_ = camera->orthographicSize;
}

// The size never goes below 0.5: a base of 5 with a zoom of 4.8 would give 0.2 and becomes 0.5.
// The tween looks the camera up through a Ref, as it may vanish meanwhile.
void CameraController::Zoom(float size) {
  engine::GameObject* cam = _cameraTransform.Get();
  auto* camera = cam ? cam->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return;
  engine::Ref<engine::Camera> ref(camera);
  engine::Tweens::To<float>([ref] { return ref.Get() ? ref.Get()->orthographicSize : 0.f; },
                            [ref](float v) {
                              if (engine::Camera* c = ref.Get()) c->orthographicSize = v;
                            },
                            std::max(0.5f, size), MOVE_SECONDS, camera);
}

void CameraController::CameraFocusOnSpot(float x, engine::Vec3 zoomCameraPosition, float zoomOutOffset) {
  if (engine::GameObject* cam = _cameraTransform.Get())
    engine::Tweens::MoveLocal(cam->transform(), {zoomCameraPosition.x, zoomCameraPosition.y, 0},
                              MOVE_SECONDS);
  // A larger z means a closer view: a base of 5 and z = 2 give size 3.
  Zoom(baseSize_ - zoomCameraPosition.z);
  engine::Tweens::LocalMoveX(transform(), _zoomXPositionOffset + x, MOVE_SECONDS);
  // Kept for UnFocus, which has no arguments.
  _zoomOutOffset = zoomOutOffset;
}

void CameraController::UnFocus() {
  if (engine::GameObject* cam = _cameraTransform.Get())
    engine::Tweens::MoveLocal(cam->transform(), {}, MOVE_SECONDS);
  Zoom(baseSize_);
  // Relative to the current x: from 7 with an offset of -2 it slides to 5. A second call would add
  // the offset again, so call it once per focus.
  engine::Tweens::LocalMoveX(transform(), transform()->LocalPosition().x + _zoomOutOffset, MOVE_SECONDS);
}

}  // namespace Tessel::CityBuildingModule
