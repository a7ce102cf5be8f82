/*
 * Keeps one process-wide folder path, picked from the environment when none is set, and creates
 * the folder on first use. Set only records a path; Path, which File also goes through, does the
 * disk work.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <filesystem>

#include "platform/engine/Log.h"

namespace engine {
namespace {

struct State {
  std::string path;
  bool isCreated = false;
};

State& Folder() {
  static State state;
  return state;
}

std::string DefaultPath() {
  // The XDG rule says relative values are invalid and must be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return (std::filesystem::path(xdg) / "pinpath").string();
  const char* home = std::getenv("HOME");
  if (home && home[0]) return (std::filesystem::path(home) / ".local/share/pinpath").string();
  Log::Warning("DataFolder: neither XDG_DATA_HOME nor HOME is set; using ./pinpath-data");
  return "pinpath-data";
}

}  // namespace

void DataFolder::Set(std::string path) {
  auto& s = Folder();
  s.path = std::move(path);
  s.isCreated = false;
}

const std::string& DataFolder::Path() {
  auto& s = Folder();
  if (s.path.empty()) s.path = DefaultPath();
  if (!s.isCreated) {
    // Marked before the attempt, so a failed creation is logged once and not retried until the
    // next Set.
    s.isCreated = true;
    std::error_code ec;
    std::filesystem::create_directories(s.path, ec);
    if (ec) Log::Error("DataFolder: cannot create {}: {}", s.path, ec.message());
  }
  return s.path;
}

std::string DataFolder::File(std::string_view name) {
  // The name must be relative: joining an absolute one would replace the folder.
  return (std::filesystem::path(Path()) / name).string();
}

}  // namespace engine
