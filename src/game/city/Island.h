#pragma once
// Marks the root object of an island in the city scene.
#include "platform/engine/Component.h"

namespace Tessel::CityBuildingModule {

class Island : public engine::Component {};

}  // namespace Tessel::CityBuildingModule
