#pragma once
// An on/off switch of the settings screen: a click flips it, the matching look (one or two
// objects per state) is shown and the switch's callback runs on every change of State.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEventData.h"

namespace engine {
class GameObject;
}

enum class SLIDER_STATE { ON = 0, OFF = 1 };

class SliderButton : public engine::Component,
                     public engine::IPointerClickHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
 public:
  engine::Ref<engine::GameObject> onState;
  engine::Ref<engine::GameObject> offState;
  engine::Ref<engine::GameObject> onState2;   // optional
  engine::Ref<engine::GameObject> offState2;  // optional
  std::function<void()> onStateSwitch;

  SLIDER_STATE State() const { return state_; }
  // Stores the state, runs onStateSwitch (when set), then shows the state's look.
  void SetState(SLIDER_STATE state);
  void OnClick();
  // Select and clear the switch as the UI's selected object.
  void OnPointerDown() override;
  void OnPointerUp() override;

  void OnUIPointerClick(engine::PointerEventData& data) override;
  void OnUIPointerDown(engine::PointerEventData& data) override;
  void OnUIPointerUp(engine::PointerEventData& data) override;

 private:
  SLIDER_STATE state_ = SLIDER_STATE::ON;
};
