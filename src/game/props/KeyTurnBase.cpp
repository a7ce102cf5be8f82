#include "props/KeyTurnBase.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/render/ParticleSystem.h"
#include "session/GameController.h"

namespace {
const bool kRegistered = engine::ComponentType<KeyTurnBase>("KeyTurnBase")
                             .Field("completePs", &KeyTurnBase::completePs)
                             .Field("locker", &KeyTurnBase::locker)
                             .Field("keyParts", &KeyTurnBase::keyParts)
                             .Register();
}  // namespace

void KeyTurnBase::Broke() {
  if (completed || broken_ || !GameController::InPlay(gameObject())) return;
  broken_ = true;
  if (GameController* game = GameController::Find()) game->Lose();
  const engine::Vec2 centre = transform()->Position().xy();
  gameObject()->SetActive(false);
  for (const auto& ref : keyParts) {
    engine::GameObject* part = ref.Get();
    if (!part) continue;
    part->transform()->SetParent(nullptr, true);
    part->SetActive(true);
    if (auto* rb = part->GetComponent<engine::Rigidbody2D>())
      AddExplosionForce(rb, engine::Random::Range(300.f, 500.f), centre, 0);
  }
  if (SoundController* sound = SoundController::Instance()) sound->PlayBrokeKeySound();
}

void KeyTurnBase::AddExplosionForce(engine::Rigidbody2D* rb, float explosionForce,
                                    engine::Vec2 explosionPosition, float /*explosionRadius*/,
                                    float upwardsModifier, engine::ForceMode2D mode) {
  if (!rb) return;
  const engine::Vec2 d = rb->transform()->Position().xy() - explosionPosition;
  const float r = d.Length();
  engine::Vec2 direction;
  if (upwardsModifier != 0) {
    const engine::Vec2 lifted{d.x, d.y + upwardsModifier};
    direction = lifted.Length() < 0.00001f ? engine::Vec2{} : lifted.Normalized();
  } else {
    direction = r < 0.00001f ? engine::Vec2{} : d / r;
  }
  rb->AddForce(direction * (explosionForce * std::clamp(1 - r, 0.f, 1.f)), mode);
}
