// Prefs::Open on an arbitrary file: either the store loads and saves a file that loads to the
// same keys, or the file is set aside as broken. Never a crash or an exception. The file lives
// in a temporary folder made and removed around each input, so nothing is left behind.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string pattern = [] {
    engine::Log::SetConsole(false);
    return (std::filesystem::temp_directory_path() / "pinpath-fuzz-prefs-XXXXXX").string();
  }();
  std::string dir = pattern;
  if (!mkdtemp(dir.data())) std::abort();
  const std::string path = dir + "/prefs.json";
  engine::AtomicFile::Write(path, std::string_view(reinterpret_cast<const char*>(data), size));
  engine::Prefs::Open(path);
  if (engine::AtomicFile::Exists(path)) {
    // Loaded: a rewrite must load again with the same content.
    engine::Prefs::SetInt("__fuzz_marker", 1);
    if (!engine::Prefs::Save()) std::abort();
    engine::Prefs::Open(path);
    if (!engine::AtomicFile::Exists(path) || engine::Prefs::GetInt("__fuzz_marker") != 1) std::abort();
  }
  engine::Prefs::Close();
  std::filesystem::remove_all(dir);
  return 0;
}
