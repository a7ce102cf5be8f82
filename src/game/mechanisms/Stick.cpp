/*
 * Makes Stick known to the component registry under its name.
 */
#include "mechanisms/Stick.h"

#include "platform/engine/ComponentRegistry.h"

namespace {

const bool kRegistered = engine::ComponentType<Stick>("Stick").Register();

}  // namespace
