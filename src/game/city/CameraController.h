#pragma once
// The city's camera rig: focusing a spot moves the camera (a child of the rig) to the spot's
// local camera position and zooms in, and slides the rig to the spot; unfocusing goes back. Every
// move takes 0.3 s. In 2D the position's z is the zoom: the camera's size shrinks by it.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Tessel::CityBuildingModule {

class CameraController : public engine::Component {
 public:
  static constexpr float MOVE_SECONDS = 0.3f;
  engine::Ref<engine::GameObject> _cameraTransform;
  float _zoomXPositionOffset = 0;

  void Awake() override;
  void CameraFocusOnSpot(float focusObjectPositionX, engine::Vec3 zoomCameraPosition, float zoomOutOffset);
  void UnFocus();
  float ZoomOutOffset() const { return _zoomOutOffset; }

 private:
  void Zoom(float size);
  float _zoomOutOffset = 0;
  float baseSize_ = 5;
};

}  // namespace Tessel::CityBuildingModule
