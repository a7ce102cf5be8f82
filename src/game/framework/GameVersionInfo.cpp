#include "framework/GameVersionInfo.h"

#include "platform/engine/ComponentRegistry.h"

namespace Orvane::Common {
namespace {
const bool kRegistered = engine::ComponentType<GameVersionInfo>("GameVersionInfo")
                             .Field("BuildVersion", &GameVersionInfo::BuildVersion)
                             .Field("BuildNumber", &GameVersionInfo::BuildNumber)
                             .Field("BuildTime", &GameVersionInfo::BuildTime)
                             .Register();
}  // namespace

void GameVersionInfo::Start() {
  if (BUILD_VERSION.empty()) BUILD_VERSION = BuildVersion;
  if (BUILD_NUMBER.empty()) BUILD_NUMBER = BuildNumber;
  if (BUILD_TIME.empty()) BUILD_TIME = BuildTime;
}

}  // namespace Orvane::Common
