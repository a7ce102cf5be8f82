#pragma once
// The one way JSON from outside the program is read: content files, saves, settings and remote
// texts. Nothing throws; a bad input comes back as an error naming the file, the line and column
// and what is wrong, and one nesting limit holds for every caller.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonError {
  std::string file;
  int line = 0;  // 0 when the error is not at a place in the text
  int column = 0;
  std::string message;
  bool missing = false;  // the file is not there at all

  // "file:line:column: message", or "file: message" without a place; without a file name
  // "line L, column C: message".
  std::string Text() const;
};

struct JsonResult {
  std::optional<nlohmann::json> value;
  JsonError error;

  explicit operator bool() const { return value.has_value(); }
  const nlohmann::json& operator*() const { return *value; }
  const nlohmann::json* operator->() const { return &*value; }
};

class JsonReader {
 public:
  // A top-level object or array is depth 1; far above any file of ours.
  static constexpr int kMaxDepth = 64;
  static constexpr size_t kMaxBytes = 16u << 20;

  // `name` only labels errors (a file path, a preference key).
  static JsonResult Parse(std::string_view text, const std::string& name, size_t maxBytes = kMaxBytes);
  // Refuses special files (see TextFile) before parsing.
  static JsonResult ReadFile(const std::string& path, size_t maxBytes = kMaxBytes);
};

}  // namespace engine
