#pragma once
// A click sound for any pressable element: plays its named clip through the sound library on
// the effects group, heard even while the listener is paused and whatever the switches say.
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/PointerEventData.h"

class ButtonClickSound : public engine::Component, public engine::IPointerClickHandler {
 public:
  std::string _soundName = "Button_tap";
  static inline std::string _sound = "Button_tap";  // the name last played

  // Plays `_sound`.
  static void Play();
  void OnUIPointerClick(engine::PointerEventData& data) override;
};
