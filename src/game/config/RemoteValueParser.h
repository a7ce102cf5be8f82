#pragma once
// Parsing of remote configuration texts, shared by the configuration readers. Every failure
// throws std::invalid_argument naming the key, so a malformed value ends the read that asked for it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class RemoteValueParser {
 public:
  // A decimal integer with optional surrounding white space and sign; no value, an empty text,
  // a fraction or a number outside the int range throws.
  static int ParseInt(const std::string& key, const std::optional<std::string>& text);
  // A JSON array of integers.
  static std::vector<int> ParseIntArray(const std::string& key, const std::optional<std::string>& text);
  // Integers separated by `separator` ("1;0").
  static std::vector<int> ParseIntSeparated(const std::string& key, const std::optional<std::string>& text,
                                            char separator);
  // Any JSON value, within the size and nesting limits for outside text.
  static nlohmann::json ParseJson(const std::string& key, std::string_view text);
  // Pieces between separators, empty pieces kept ("1,,2" gives three).
  static std::vector<std::string> Split(std::string_view text, char separator);
};
