#pragma once
// A notice that a challenge level has just been unlocked. Nothing in the game opens it yet.
#include "platform/engine/Ref.h"
#include "widgets/BasePopup.h"

namespace engine {
class Text;
}

class PopupUnlockNewLevelTurnBase : public BasePopup {
 public:
  engine::Ref<engine::Text> contentText;

  using BasePopup::Show;
  void Show(int level);
};
