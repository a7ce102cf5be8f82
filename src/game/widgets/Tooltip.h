#pragma once
// A tip bubble that closes itself: on the frame the primary pointer button is released, its
// object hides. Shown by the screens that open it.
#include "platform/engine/Component.h"

class Tooltip : public engine::Component {
 public:
  void Update() override;
};
