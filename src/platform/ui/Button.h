#pragma once
// A pressable UI button: a Selectable that raises onClick when a press and release land on it
// while interactable. Listeners are added and removed from code.
#include "platform/engine/Delegate.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Delegate<> onClick;
  void OnUIPointerClick(PointerEventData& data) override;
  // Raises onClick as a click would (tests, tools, keyboard).
  void Press();
};

}  // namespace engine
