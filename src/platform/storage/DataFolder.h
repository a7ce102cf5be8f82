#pragma once
// The folder that holds everything the game writes (preferences, service ledgers, logs). The app
// sets it from --data-dir; otherwise it follows the XDG base-directory rule.
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
 public:
  // An empty path goes back to the default, $XDG_DATA_HOME/pinpath or ~/.local/share/pinpath.
  static void Set(std::string path);
  // The folder, created with its parents on the first call after Set (a failure is logged).
  static const std::string& Path();
  // Path() joined with a file name inside it.
  static std::string File(std::string_view name);
};

}  // namespace engine
