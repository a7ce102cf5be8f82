#include "framework/ServiceProvider.h"

#include "framework/BaseRemoteConfigProvider.h"
#include "platform/engine/ComponentRegistry.h"

namespace Tessel {

namespace {
const bool kRegistered = engine::ComponentType<ServiceProvider>("ServiceProvider")
                             .Field("_dontDestroyOnLoad", &ServiceProvider::_dontDestroyOnLoad)
                             .Field("_remoteConfig", &ServiceProvider::_remoteConfig)
                             .Register();
}  // namespace

void ServiceProvider::Init() {
  if (BaseRemoteConfigProvider* rc = _remoteConfig.Get()) rc->Init();
}

BaseRemoteConfigProvider* ServiceProvider::RemoteConfig() {
  return HasInstance() ? Instance()->_remoteConfig.Get() : nullptr;
}

}  // namespace Tessel
