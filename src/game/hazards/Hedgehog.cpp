/*
 * Keeps a list of the hedgehog's quills and, on death, launches them before the hedgehog itself is
 * destroyed. The list is filled once, by whichever of Start(), IsMyHorn() or OnDie() runs first.
 */
#include "hazards/Hedgehog.h"

#include <algorithm>

#include "hazards/HazardEffects.h"
#include "hazards/HedgehogHorn.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace {
const bool kRegistered =
    engine::ComponentType<Hedgehog>("Hedgehog").Field("diePs", &Hedgehog::diePs).Register();
}  // namespace

void Hedgehog::CollectHorns() {
  if (collected_) return;
  collected_ = true;
  horns.clear();
  for (HedgehogHorn* h : GetComponentsInChildren<HedgehogHorn>(true)) horns.emplace_back(h);
}

void Hedgehog::Start() { CollectHorns(); }

bool Hedgehog::IsMyHorn(const HedgehogHorn* horn) {
  CollectHorns();
  return std::any_of(horns.begin(), horns.end(),
                     [horn](const engine::Ref<HedgehogHorn>& h) { return h.Get() == horn; });
}

void Hedgehog::OnDie() {
  // A second kill while destruction is pending stops here, so the effect and quills go off once.
  if (gameObject()->IsDestroyPending()) return;
  CollectHorns();
  for (const auto& h : horns)
    if (HedgehogHorn* horn = h.Get()) {
      horn->gameObject()->SetActive(true);
      // Active() takes the quill off its parent, which must happen before the Destroy() below
      // removes the hedgehog with its remaining children.
      horn->Active();
    }
  HazardEffects::PlayDetached(diePs.Get(), 2.f);
  engine::Destroy(gameObject());
}
