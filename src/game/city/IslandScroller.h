#pragma once
// Sideways scrolling along the row of islands: dragging moves the camera holder within its
// borders, a quick release flicks it on, and a release beyond a border bounces it back. In 2D
// the pointer's world x is mirrored for the holder, so the islands follow the finger.
#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Camera;
}

namespace Tessel::CityBuildingModule {

class IslandScroller : public engine::Component {
 public:
  struct Borders {
    float MaxBorder = 0;
    float MinBorder = 0;
  };
  engine::Ref<engine::GameObject> _cameraHolder;
  // Converts the pointer to world units; without one, a fixed 10-unit-high view is assumed.
  engine::Ref<engine::Camera> _uiCamera;
  float _bordersOffset = 1;
  Borders _borders;
  bool EnableScroll = true;

  void Update() override;
  // One frame of the drag rule with the pointer's state and horizontal world position.
  void Step(bool pressedThisFrame, bool held, bool released, float pointerX);
  bool ScrollBegan() const { return _isScrollBegan; }

 private:
  float PointerX() const;
  bool OutOfBorders(float x) const { return x > _borders.MaxBorder || x < _borders.MinBorder; }
  bool _isScrollBegan = false;
  bool _isRightSwipe = false;
  bool _outOfBordersLeft = false;
  float deltaX = 0;
  float _newPos = 0;
  float _exPos = 0;
};

void from_json(const nlohmann::json& j, IslandScroller::Borders& b);
void to_json(nlohmann::json& j, const IslandScroller::Borders& b);

}  // namespace Tessel::CityBuildingModule
