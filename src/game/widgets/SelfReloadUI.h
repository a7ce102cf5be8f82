#pragma once
// Rebuilds its rect's layout a moment after it is shown or refreshed, so rows whose texts change
// length (coin counts, prices) settle after the text has been set.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

class SelfReloadUI : public engine::Component {
 public:
  float delay = 0.25f;  // seconds, unscaled

  void Refresh();
  void OnEnable() override { Refresh(); }

 private:
  engine::Ref<engine::RectTransform> rect_;
};
