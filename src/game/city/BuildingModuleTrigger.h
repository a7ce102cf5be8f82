#pragma once
// The home screen's city entry state: once the remote values are applied it shows the activation
// icon when the city is open for the player, the coming-soon mark while it is not, and neither
// when the feature is switched off. The home screen's Play transition hides both.
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class BuildingModuleTrigger : public engine::Component {
 public:
  engine::Ref<engine::GameObject> comingSoon;
  engine::Ref<engine::GameObject> activationIcon;

  void OnEnable() override;
  void Hide();
  // The state once the configuration is read (the check's last step).
  void Apply();

 private:
  engine::Coroutine Check();
  engine::CoroutineHandle check_;
};
