#pragma once
// Whole-file reads and crash-safe writes for everything the game stores. A write goes to a temp
// file next to the target and is renamed over it, so after a crash or kill the file holds either
// the old or the new content, never a mix.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // Temp file "<name>.tmp.<pid>.<n>" in the same directory, written, fsynced, renamed over path,
  // then the directory fsynced. On failure the previous file is untouched, the temp is removed
  // and false returned; error, when given, receives the reason, otherwise it is logged.
  // Temps left by dead processes (a crash mid-write) are removed first.
  static bool Write(const std::string& path, std::string_view content, std::string* error = nullptr);
  // The whole content; nullopt (and `error` set) when missing, unreadable or not a regular file.
  static std::optional<std::string> Read(const std::string& path, std::string* error = nullptr);
  // True when anything (file, directory, link) is at path.
  static bool Exists(const std::string& path);
  // True when nothing is at path afterwards, also when there was nothing to remove.
  static bool Remove(const std::string& path);
};

}  // namespace engine
