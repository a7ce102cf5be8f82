#pragma once
// The challenge selection popup of the home screen, opened by the challenge mode button once the
// mode is unlocked. The grid of level boxes builds on this popup; its close button hides it.
#include "platform/engine/Ref.h"
#include "widgets/BasePopup.h"

namespace engine {
class Button;
}

class PopupSelectLevelTurnBase : public BasePopup {
 public:
  engine::Ref<engine::Button> closeButton;

  void Awake() override;
};
