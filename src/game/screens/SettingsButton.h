#pragma once
// Opens the settings screen of the loaded scenes when the button on its object is clicked.
#include "platform/engine/Component.h"

class SettingsButton : public engine::Component {
 public:
  void Open();
  void Awake() override;
};
