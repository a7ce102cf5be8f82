#pragma once
// Facts about this build for the rating prompt, analytics and the debug panel: the version text,
// the build time, whether it is a debug build and which platform it runs on.
#include <string>

namespace engine {

class AppInfo {
 public:
  // "0.1.0", from the project version.
  static std::string Version();
  // ISO 8601 UTC time of configuration, "2026-01-02T03:04:05Z".
  static std::string BuildTime();
  // True unless built with NDEBUG.
  static bool IsDebugBuild();
  // SDL's platform name ("Linux", "Android", "iOS").
  static std::string Platform();
  // Android or iOS: the game's "phone platform".
  static bool IsMobilePlatform();
};

}  // namespace engine
