#pragma once
// The settings screen: sound, music and vibration switches that act at once and are kept in the
// profile, the language choice and a close button. Opened from the home screen's settings button;
// the debug panel's level jump closes it.
#include "platform/engine/Ref.h"
#include "widgets/BasePopup.h"

namespace engine {
class Button;
}
class SliderButton;

class PopupSettings : public BasePopup {
 public:
  engine::Ref<SliderButton> audioSliderButton;
  engine::Ref<SliderButton> musicSliderButton;
  engine::Ref<SliderButton> vibraSliderButton;
  engine::Ref<engine::Button> closeButton;

  // The settings screen of the loaded scenes, or null.
  static PopupSettings* Find();

  void Show() override;
  void Start() override;

 private:
  void WireSwitches();
  static void OnSound();
  static void OnMusic();
  static void OnVibration();
  bool wired_ = false;
};
