#include "impact/DotsIntro.h"

#include "platform/engine/ComponentRegistry.h"

namespace {
const bool kRegistered = engine::ComponentType<ZudeDoz::Scripts::DotsIntro>("DotsIntro").Register();
}  // namespace
