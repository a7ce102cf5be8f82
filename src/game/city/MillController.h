#pragma once
// A windmill's sails: 359 degrees every 0.05 s, incremental, for ever (three sails, so the frames
// read as a steady turn).
#include "platform/engine/Component.h"

class MillController : public engine::Component {
 public:
  void Start() override;
};
