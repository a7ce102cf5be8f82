#pragma once
// A hedgehog (tag "hedgehog"). When a device kills it, OnDie() shoots off its quills, plays its
// death effect and removes it.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class ParticleSystem;
}
class HedgehogHorn;

class Hedgehog : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> diePs;
  std::vector<engine::Ref<HedgehogHorn>> horns;  // collected at start

  void OnDie();
  // Collects the horns first: a quill may touch its hedgehog before the hedgehog has started.
  bool IsMyHorn(const HedgehogHorn* horn);
  void Start() override;

 private:
  void CollectHorns();
  bool collected_ = false;
};
