#pragma once
// The in-level skin button's click: opens the skin panel, or closes it when it is open. The
// button itself is shown and hidden by GUIController.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class ShowSkinButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> selectSkinPanel;

  void OnClick();

  void Start() override;
};
