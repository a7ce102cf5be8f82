#pragma once
// Keeps the camera at its start offset from a target vertically, with a critically damped
// follow; x and z stay where they are. Used by tall levels whose character climbs.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class CameraFollow2D : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  float smoothTime = 0.3f;  // seconds
  engine::Vec3 offset;      // camera − target, measured at start
  engine::Vec3 velocity;    // units per second, kept by the smoothing
  bool stopped = false;

  void Stop() { stopped = true; }

  void Start() override;
  void Update() override;
};
