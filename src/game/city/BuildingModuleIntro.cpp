#include "city/BuildingModuleIntro.h"

#include "platform/engine/ComponentRegistry.h"

namespace {
const bool kRegistered =
    engine::ComponentType<Tessel::CityBuildingModule::BuildingModuleIntro>("BuildingModuleIntro")
        .Base<BasePopup>()
        .Register();
}  // namespace
