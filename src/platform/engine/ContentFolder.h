#pragma once
// Where the game's content (scenes, templates, rigs, sounds) is found when no one names it:
// $PINPATH_CONTENT when set, else the installed copy beside the executable
// (<prefix>/bin/pinpath reads <prefix>/share/pinpath/content), else the source tree the build
// came from, so a build runs in place and an installed game needs no source tree.
#include <string>

namespace engine {

class ContentFolder {
 public:
  static constexpr const char* kInstalledPath = "share/pinpath/content";  // below the prefix

  static std::string Default();
  // The installed content folder for an executable at exePath (it may not exist).
  static std::string BesideExecutable(const std::string& exePath);
};

}  // namespace engine
