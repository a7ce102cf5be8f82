#pragma once
// A falling stone: it wears one of its pictures, kills the character it hits, and tidies itself
// away once it has come to rest or fallen out of the level: it shrinks to nothing over 1 s and
// is destroyed, or handed back to the generator that poured it.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class StoneGenerator;

class Stone : public engine::Component {
 public:
  static constexpr float kShrinkSeconds = 1.f;
  std::vector<engine::Ref<engine::GameObject>> listStoneSprite;  // one is shown, picked at start
  double startTime = 0;                                          // game seconds
  bool isDestroy = false;
  engine::Ref<StoneGenerator> generator;  // null for a stone placed in a level

  // Shrinks to nothing over kShrinkSeconds, then goes (once).
  void SelfDestroy();
  // A new life for a stone poured again: a fresh picture, clock and size.
  void Restart();

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  void Finish();
  float shrinking_ = 0;     // seconds into the shrink
  engine::Vec3 fullScale_;  // the scale the shrink starts from
  bool scaleKnown_ = false;
};
