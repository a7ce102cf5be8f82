#include "hazards/Mushroom.h"

#include "hazards/HazardEffects.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace {
const bool kRegistered =
    engine::ComponentType<Mushroom>("Mushroom").Field("explodePs", &Mushroom::explodePs).Register();
}  // namespace

void Mushroom::Explode() {
  engine::ParticleSystem* effect = explodePs.Get();
  if (!effect) return;
  HazardEffects::PlayDetached(effect, 2.f);
  engine::Destroy(gameObject());
}
