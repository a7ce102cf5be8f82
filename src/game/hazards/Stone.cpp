/*
 * Runs a stone's life in two phases, both driven by Update. While isDestroy is false it polls for
 * rest or a fall out of the level; after SelfDestroy sets the flag it advances the shrink until
 * Finish removes the stone. Start and a later pour both go through Restart, so state added to this
 * class has to be reset there as well.
 */
#include "hazards/Stone.h"

#include <algorithm>

#include "hazards/HazardEffects.h"
#include "hazards/StoneGenerator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collision2D.h"
#include "platform/tween/Ease.h"

namespace {
const bool kRegistered =
    engine::ComponentType<Stone>("Stone").Field("listStoneSprite", &Stone::listStoneSprite).Register();
}  // namespace

void Stone::Start() { Restart(); }

void Stone::Restart() {
  // The scale is read from the transform just once here, because a stone coming back for another
  // pour still carries its shrunken scale.
  if (!scaleKnown_) {
    fullScale_ = transform()->LocalScale();
    scaleKnown_ = true;
  }
  transform()->SetLocalScale(fullScale_);
  isDestroy = false;
  shrinking_ = 0;
  startTime = engine::Time::Now();
  if (listStoneSprite.empty()) return;
  const int pick = engine::Random::Range(0, static_cast<int>(listStoneSprite.size()));
  for (int i = 0; i < static_cast<int>(listStoneSprite.size()); ++i)
    if (engine::GameObject* picture = listStoneSprite[i].Get()) picture->SetActive(i == pick);
}

void Stone::Update() {
  if (!isDestroy) {
    if (HazardEffects::RestedOrFellOut(this, startTime)) SelfDestroy();
    return;
  }
  // The shrink of a tween, done here so a stone poured again needs nothing new.
  shrinking_ += engine::Time::DeltaTime();
  // A frame can overshoot the end: 0.98 s plus a frame of 0.05 s gives 1.03, which is held at 1.
  const float t = std::min(shrinking_ / kShrinkSeconds, 1.f);
  transform()->SetLocalScale(fullScale_ * (1.f - engine::Evaluate(engine::kDefaultEase, t)));
  if (t >= 1.f) Finish();
}

void Stone::SelfDestroy() {
  // A second call during the shrink would restart its clock and take the half-shrunk scale as the
  // full one.
  if (isDestroy) return;
  isDestroy = true;
  shrinking_ = 0;
  fullScale_ = transform()->LocalScale();
  scaleKnown_ = true;
}

void Stone::Finish() {
  if (StoneGenerator* owner = generator.Get()) {
    owner->TakeBack(gameObject());
    return;
  }
  engine::Destroy(gameObject());
}

void Stone::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag("player"))
    HazardEffects::KillPlayer(collision.gameObject);
}
