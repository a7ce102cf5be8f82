/*
 * Reports build facts fixed at compile time by macros, plus the platform name SDL gives at run
 * time, which the phone check compares with two exact spellings.
 */
#include "platform/device/AppInfo.h"

#include <SDL.h>
#include "BuildInfo.h"

namespace engine {

std::string AppInfo::Version() { return PINPATH_VERSION; }
std::string AppInfo::BuildTime() { return PINPATH_BUILD_TIME; }

bool AppInfo::IsDebugBuild() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

std::string AppInfo::Platform() { return SDL_GetPlatform(); }

bool AppInfo::IsMobilePlatform() {
  const std::string platform = Platform();
  return platform == "Android" || platform == "iOS";
}

}  // namespace engine
