/*
 * Runs the plain trap's handling first, then adds the big stone's case by starting a scale tween
 * on each spike that still exists.
 */
#include "hazards/Trap2.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered =
    engine::ComponentType<Trap2>("Trap2").Base<Trap>().Field("rosins", &Trap2::rosins).Register();
}  // namespace

void Trap2::OnTriggerEnter2D(engine::Collider2D* other) {
  Trap::OnTriggerEnter2D(other);
  // The null test is repeated because the early return in the base method does not leave this one.
  if (!other || !other->gameObject()->CompareTag("big stone")) return;
  for (const auto& spike : rosins)
    if (engine::GameObject* go = spike.Get()) engine::Tweens::Scale(go->transform(), 0.f, 0.5f);
}
