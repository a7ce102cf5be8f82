#include "city/BuildingModuleTrigger.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace {
const bool kRegistered = engine::ComponentType<BuildingModuleTrigger>("BuildingModuleTrigger")
                             .Field("comingSoon", &BuildingModuleTrigger::comingSoon)
                             .Field("activationIcon", &BuildingModuleTrigger::activationIcon)
                             .Register();
}  // namespace

void BuildingModuleTrigger::Hide() {
  if (engine::GameObject* go = comingSoon.Get()) go->SetActive(false);
  if (engine::GameObject* go = activationIcon.Get()) go->SetActive(false);
}
