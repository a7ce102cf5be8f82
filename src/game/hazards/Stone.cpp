#include "hazards/Stone.h"

#include "hazards/HazardEffects.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collision2D.h"

namespace {
const bool kRegistered =
    engine::ComponentType<Stone>("Stone").Field("listStoneSprite", &Stone::listStoneSprite).Register();
}  // namespace

void Stone::Start() {
  startTime = engine::Time::Now();
  if (listStoneSprite.empty()) return;
  const int pick = engine::Random::Range(0, static_cast<int>(listStoneSprite.size()));
  for (int i = 0; i < static_cast<int>(listStoneSprite.size()); ++i)
    if (engine::GameObject* picture = listStoneSprite[i].Get()) picture->SetActive(i == pick);
}

void Stone::Update() {
  if (!isDestroy && HazardEffects::RestedOrFellOut(this, startTime)) SelfDestroy();
}

void Stone::SelfDestroy() {
  if (isDestroy) return;
  isDestroy = true;
  HazardEffects::ShrinkAndDestroy(gameObject(), 1.f);
}

void Stone::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag("player"))
    HazardEffects::KillPlayer(collision.gameObject);
}
