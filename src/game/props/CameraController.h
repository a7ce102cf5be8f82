#pragma once
// Sets the main camera's orthographic size from the configuration when the level starts, unless
// the level overrides it. One per level camera set-up.
#include "platform/engine/Component.h"

class CameraController : public engine::Component {
 public:
  bool isOverride = false;
  bool applyNewSizeForIphoneX = true;  // kept for content; no device needs it here

  void Start() override;
};
