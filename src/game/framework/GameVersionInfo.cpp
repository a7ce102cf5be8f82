/*
 * Copies the component's version texts into the statics when it starts. Each static is filled on
 * its own and only while empty, so a value already there outlives later components.
 */
#include "framework/GameVersionInfo.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/StaticResets.h"

namespace Orvane::Common {
namespace {
const bool kRegistered = engine::ComponentType<GameVersionInfo>("GameVersionInfo")
                             .Field("BuildVersion", &GameVersionInfo::BuildVersion)
                             .Field("BuildNumber", &GameVersionInfo::BuildNumber)
                             .Field("BuildTime", &GameVersionInfo::BuildTime)
                             .Register();
// Emptying the statics lets the next Start fill them again; otherwise the old texts would stay.
const bool kStaticsReset = engine::StaticResets::Add("GameVersionInfo", [] {
  GameVersionInfo::BUILD_VERSION.clear();
  GameVersionInfo::BUILD_NUMBER.clear();
  GameVersionInfo::BUILD_TIME.clear();
});
}  // namespace

void GameVersionInfo::Start() {
  if (BUILD_VERSION.empty()) BUILD_VERSION = BuildVersion;
  if (BUILD_NUMBER.empty()) BUILD_NUMBER = BuildNumber;
  if (BUILD_TIME.empty()) BUILD_TIME = BuildTime;
}

}  // namespace Orvane::Common
