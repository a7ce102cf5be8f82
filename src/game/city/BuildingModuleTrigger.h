#pragma once
// The home screen's city entry: its "coming soon" mark and its activation icon. The home screen's
// Play transition hides both; the entry check that shows one of them comes with the city entry.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class BuildingModuleTrigger : public engine::Component {
 public:
  engine::Ref<engine::GameObject> comingSoon;
  engine::Ref<engine::GameObject> activationIcon;

  void Hide();
};
