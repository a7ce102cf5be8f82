#include "platform/sdk/core/SdkSystem.h"

#include "platform/sdk/core/MainThreadQueue.h"

namespace sdk {

void SdkSystem::BeginFrame() { MainThreadQueue::Instance().Drain(); }

}  // namespace sdk
