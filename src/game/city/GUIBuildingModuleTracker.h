#pragma once
// The city's marks on the win screen and the gameplay screen: while the win screen shows, its own
// activation or coming-soon mark; when it closes, the gameplay screen's mark.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GUIBuildingModuleTracker : public engine::Component {
 public:
  engine::Ref<engine::GameObject> comingSoonInGame;
  engine::Ref<engine::GameObject> activationIconInGame;
  engine::Ref<engine::GameObject> comingSoonWin;
  engine::Ref<engine::GameObject> activationIconWin;

  void OnEnable() override;
  void OnDisable() override;
};
