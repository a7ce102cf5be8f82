#pragma once
// Pours stones without end: from its start and every 0.35 s one stone from `stonePrefab` (a
// template path), as its child, turned at random and spread half a unit either side.
#include <string>

#include "platform/engine/Component.h"

class StoneGenerator : public engine::Component {
 public:
  static constexpr float kInterval = 0.35f;  // game seconds
  std::string stonePrefab = "Props/Stone";

  engine::GameObject* GenerateStone();

  void Start() override;
};
