#pragma once
// Pours stones without end: from its start and every 0.35 s one stone from `stonePrefab` (a
// template path), as its child, turned at random and spread half a unit either side. A stone
// that has shrunk away comes back to its generator and is poured again, so a pouring level
// does not build a new object from its template every third of a second.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class StoneGenerator : public engine::Component {
 public:
  static constexpr float kInterval = 0.35f;  // game seconds
  static constexpr size_t kMaxSpare = 32;
  std::string stonePrefab = "Props/Stone";

  engine::GameObject* GenerateStone();
  // Takes a finished stone back, inactive, for a later pour (destroyed past kMaxSpare).
  void TakeBack(engine::GameObject* stone);
  size_t SpareCount() const { return spare_.size(); }

  void Start() override;

 private:
  engine::GameObject* Reuse();
  std::vector<engine::Ref<engine::GameObject>> spare_;
};
