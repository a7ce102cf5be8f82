#include "impact/TreeProgressBar.h"

#include "platform/engine/ComponentRegistry.h"

namespace {
const bool kRegistered =
    engine::ComponentType<ZudeDoz::Scripts::TreeProgressBar>("TreeProgressBar").Register();
}  // namespace
