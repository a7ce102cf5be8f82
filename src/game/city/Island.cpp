/*
 * Registers the island marker by name; it carries no fields.
 */
#include "city/Island.h"

#include "platform/engine/ComponentRegistry.h"

namespace Tessel::CityBuildingModule {
namespace {
const bool kRegistered = engine::ComponentType<Island>("Island").Register();
}
}  // namespace Tessel::CityBuildingModule
