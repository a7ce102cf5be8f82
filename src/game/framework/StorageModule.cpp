/*
 * Registers the storage singleton with the component registry, so content can place it and set its
 * persistence flag.
 */
#include "framework/StorageModule.h"

#include "platform/engine/ComponentRegistry.h"

namespace {
const bool kRegistered = engine::ComponentType<Tessel::StorageModule>("StorageModule")
                             .Field("_dontDestroyOnLoad", &Tessel::StorageModule::_dontDestroyOnLoad)
                             .Register();
}  // namespace
