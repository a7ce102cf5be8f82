#pragma once
// A falling drop (tag "rosin"): it hangs still until Active() makes its body dynamic. Rosin
// holders release their drops; bombs with rosin release every holder of the level.
#include "platform/engine/Component.h"

class Rosin : public engine::Component {
 public:
  double startTime = 0;  // game seconds at activation
  bool isDestroy = false;
  bool isActive = false;

  virtual void Active();
};
