#pragma once
// Whole-file reads of anything the program did not write itself this run (content, saves,
// settings). Only regular files are read: a FIFO, device or directory at the path is refused
// without blocking, and a file over the size limit is refused before it is read in.
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

class TextFile {
 public:
  static constexpr size_t kDefaultMaxBytes = 16u << 20;

  // The content, or nullopt with `error` set ("no such file", "not a regular file", ...).
  // `missing` (when given) tells a file that is not there from one that cannot be read.
  static std::optional<std::string> Read(const std::string& path, std::string* error = nullptr,
                                         size_t maxBytes = kDefaultMaxBytes, bool* missing = nullptr);
};

}  // namespace engine
