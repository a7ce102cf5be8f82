/*
 * Breaks the stone once: destruction is only pending after the first hit, so a second hit in the
 * meantime must be turned away or the effect would play twice.
 */
#include "hazards/BigStone.h"

#include "hazards/HazardEffects.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace {
const bool kRegistered =
    engine::ComponentType<BigStone>("BigStone").Field("brokenPS", &BigStone::brokenPS).Register();
}  // namespace

void BigStone::Broke() {
  if (gameObject()->IsDestroyPending()) return;
  HazardEffects::PlayDetached(brokenPS.Get(), 2.f);
  engine::Destroy(gameObject());
}
