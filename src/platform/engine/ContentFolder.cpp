/*
 * Tries the possible content folders in order and accepts the installed copy only if it holds
 * scenes/build.json.
 */
#include "platform/engine/ContentFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "BuildInfo.h"

namespace engine {
namespace {

bool HasContent(const std::filesystem::path& folder) {
  std::error_code ec;
  // With an error code, a missing path gives false instead of throwing.
  return std::filesystem::is_regular_file(folder / "scenes" / "build.json", ec);
}

}  // namespace

std::string ContentFolder::BesideExecutable(const std::string& exePath) {
  // For /opt/x/bin/pinpath the two steps up give /opt/x, and the result is
  // /opt/x/share/pinpath/content.
  return (std::filesystem::path(exePath).parent_path().parent_path() / kInstalledPath)
      .lexically_normal()
      .string();
}

std::string ContentFolder::Default() {
  if (const char* env = std::getenv("PINPATH_CONTENT"); env && *env) return env;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::string installed = BesideExecutable(exe.string());
    if (HasContent(installed)) return installed;
  }
  return std::string(PINPATH_SOURCE_DIR) + "/content";
}

}  // namespace engine
