#pragma once
// Holds a group of rosin drops (its Rosin children) until Active() lets them all fall; bombs
// with rosin call it on every holder of the level.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Rosin;

class RosinHolder : public engine::Component {
 public:
  std::vector<engine::Ref<Rosin>> rosins;  // collected at start

  void Active();
  void Start() override;

 private:
  void Collect();
  bool collected_ = false;
};
