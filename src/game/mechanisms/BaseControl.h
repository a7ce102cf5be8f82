#pragma once
// Base of every mechanism the player operates (pull bars, sliders, rotating bars). A use
// announces "ON_ACTIVE_LEVEL" and "ON_USE_CONTROL" on the event bus (restart button, move
// counter) and raises onUse (hint controller); presses over the interface never operate it.
#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class BaseControl : public engine::Component {
 public:
  static constexpr const char* ON_ACTIVE_LEVEL = "ON_ACTIVE_LEVEL";
  static constexpr const char* ON_USE_CONTROL = "ON_USE_CONTROL";

  engine::Delegate<BaseControl*> onUse;
  engine::Ref<engine::GameObject> hint;  // marker shown while a hint points at this control

  void OnUse();
  void ShowHint(bool isShow);
  // The pointer is over an interface element now.
  static bool IsMouseOverUI();
};
