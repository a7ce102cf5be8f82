#pragma once
// Switches a piece of scenery between its Christmas and its normal art by the configuration's
// XmasEnable when it starts. Either object may be left empty.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class XmasShowCheck : public engine::Component {
 public:
  engine::Ref<engine::GameObject> xmasShow;
  engine::Ref<engine::GameObject> normalShow;

  void Start() override;
};
