#pragma once
// Gives the button on the same object the game's button sound on every click.
#include "platform/engine/Component.h"

class ButtonSound : public engine::Component {
 public:
  void Start() override;
};
