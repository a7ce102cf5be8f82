#pragma once
// A falling stone: it wears one of its pictures, kills the character it hits, and tidies itself
// away once it has come to rest or fallen out of the level. Stone generators pour them.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Stone : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> listStoneSprite;  // one is shown, picked at start
  double startTime = 0;                                          // game seconds
  bool isDestroy = false;

  // Shrinks to nothing over 1 s, then is destroyed (once).
  void SelfDestroy();

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
