#include "framework/BaseRemoteConfigProvider.h"

#include "platform/engine/ComponentRegistry.h"

namespace Tessel {

namespace {
const bool kRegistered = engine::ComponentType<BaseRemoteConfigProvider>("BaseRemoteConfigProvider").Register();
}  // namespace

std::optional<std::string> BaseRemoteConfigProvider::GetParameter(const std::string& /*key*/) {
  return std::nullopt;
}

void BaseRemoteConfigProvider::InvokeFetchComplete() {
  _fetchCompleted = true;
  FetchComplete.Invoke();
}

}  // namespace Tessel
