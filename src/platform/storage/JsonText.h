#pragma once
// JSON text from outside the program (files, remote answers, config) goes through here: a size
// and nesting limit is applied before parsing and nothing throws, so a bad input is a logged
// fallback for the caller and never an exception in the frame loop.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonText {
 public:
  // nullopt for text longer than maxBytes, containers nested deeper than maxDepth (a top-level
  // object or array is depth 1) or malformed JSON; error then receives the reason.
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr,
                                             size_t maxBytes = 1 << 20, int maxDepth = 64);
  // Compact or indented by two spaces; invalid UTF-8 in strings is replaced, never thrown.
  static std::string Dump(const nlohmann::json& value, bool pretty = false);
};

}  // namespace engine
