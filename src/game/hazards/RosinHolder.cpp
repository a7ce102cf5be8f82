/*
 * Gathers the Rosin children once, in Start() or in Active() if that comes earlier, and releases
 * them together.
 */
#include "hazards/RosinHolder.h"

#include "hazards/Rosin.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace {
const bool kRegistered = engine::ComponentType<RosinHolder>("RosinHolder").Register();
}  // namespace

void RosinHolder::Collect() {
  if (collected_) return;
  collected_ = true;
  rosins.clear();
  for (Rosin* r : GetComponentsInChildren<Rosin>(true)) rosins.emplace_back(r);
}

void RosinHolder::Start() { Collect(); }

void RosinHolder::Active() {
  // A bomb may go off before this holder has started.
  Collect();
  // A drop may have been destroyed since it was gathered, so each reference is tested before use.
  for (const auto& r : rosins)
    if (Rosin* drop = r.Get()) drop->Active();
}
