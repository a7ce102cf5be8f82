/*
 * Registers Tail with Head as base, adding no behaviour itself.
 */
#include "mechanisms/Tail.h"

#include "platform/engine/ComponentRegistry.h"

namespace {

const bool kRegistered = engine::ComponentType<Tail>("Tail").Base<Head>().Register();

}  // namespace
