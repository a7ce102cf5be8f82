// Prefs::Open on an arbitrary file: either the store loads and saves a file that loads to the
// same keys, or the file is set aside as broken. Never a crash or an exception.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    engine::Log::SetConsole(false);
    char pattern[] = "/tmp/pinpath-fuzz-prefs-XXXXXX";
    return std::string(mkdtemp(pattern));
  }();
  const std::string path = dir + "/prefs.json";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directory(dir);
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
  return 0;
}
