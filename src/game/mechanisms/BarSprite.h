#pragma once
// A second press surface for a bar: a collider over the bar's picture (wider than the bar's
// physical body) that pulls the bar like a press on the bar itself.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Bar;

class BarSprite : public engine::Component {
 public:
  engine::Ref<Bar> bar;

  void Awake() override;
  void OnPointerDown() override;
};
