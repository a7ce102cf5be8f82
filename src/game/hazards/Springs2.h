#pragma once
// A spring with a force per tag: the first entry whose tag matches the thrown body's object
// gives the force; anything else gets the spring's own `force`.
#include <vector>

#include "hazards/BumbForceByTag.h"
#include "hazards/Springs.h"

class Springs2 : public Springs {
 public:
  std::vector<BumbForceByTag> bumbForceByTags;

  void Bump(engine::Rigidbody2D* rb) override;
};
