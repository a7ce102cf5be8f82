/*
 * Turns remote texts into integers, integer lists or JSON, and sends each rejection through Fail
 * so that the exception carries the key. ParseIntArray builds on ParseJson, while
 * ParseIntSeparated cuts the text with Split and hands the pieces to ParseInt. No state is kept
 * between calls.
 */
#include "config/RemoteValueParser.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <stdexcept>

#include "platform/storage/JsonText.h"

namespace {

// Both limits go to the JSON parser with the text, so an oversized or deeply nested value is
// refused there and its error text ends up in Fail.
constexpr size_t kMaxRemoteJsonBytes = 256 * 1024;
constexpr int kMaxRemoteJsonDepth = 16;

[[noreturn]] void Fail(const std::string& key, const std::string& why) {
  throw std::invalid_argument("remote value '" + key + "': " + why);
}

}  // namespace

int RemoteValueParser::ParseInt(const std::string& key, const std::optional<std::string>& text) {
  if (!text) Fail(key, "no value");
  std::string_view s = *text;
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  bool plus = false;
  // std::from_chars accepts a leading minus but no plus, so the plus is removed by hand and
  // remembered for the check below.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    plus = true;
  }
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be consumed: "1.5" stops at the point and fails. The plus test rejects
  // "+-5", which would otherwise read as -5. The empty test comes first because front() needs a
  // character.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || (plus && s.front() == '-'))
    Fail(key, "'" + *text + "' is not a whole number");
  return value;
}

std::vector<int> RemoteValueParser::ParseIntArray(const std::string& key, const std::optional<std::string>& text) {
  if (!text) Fail(key, "no value");
  nlohmann::json j = ParseJson(key, *text);
  if (!j.is_array()) Fail(key, "expected a JSON array of whole numbers, got " + *text);
  std::vector<int> out;
  out.reserve(j.size());
  for (const nlohmann::json& e : j) {
    // The range is checked in long long because get<int> would narrow silently; 3000000000 is
    // rejected here, and so is 2.0, which JSON holds as a float.
    if (!e.is_number_integer() || e.get<long long>() < std::numeric_limits<int>::min() ||
        e.get<long long>() > std::numeric_limits<int>::max())
      Fail(key, "expected a JSON array of whole numbers, got " + *text);
    out.push_back(e.get<int>());
  }
  return out;
}

std::vector<int> RemoteValueParser::ParseIntSeparated(const std::string& key, const std::optional<std::string>& text,
                                                      char separator) {
  if (!text) Fail(key, "no value");
  std::vector<int> out;
  // An empty piece fails in ParseInt, so "1;0" gives 1 and 0 but "1;" throws, as does an empty
  // text.
  for (const std::string& piece : Split(*text, separator)) out.push_back(ParseInt(key, piece));
  return out;
}

nlohmann::json RemoteValueParser::ParseJson(const std::string& key, std::string_view text) {
  std::string error;
  std::optional<nlohmann::json> j = engine::JsonText::Parse(text, &error, kMaxRemoteJsonBytes, kMaxRemoteJsonDepth);
  if (!j) Fail(key, error);
  return std::move(*j);
}

std::vector<std::string> RemoteValueParser::Split(std::string_view text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    // For "1,,2" start moves 0, 2, 3 and yields "1", "" and "2". The last piece is added before
    // the loop ends, so even an empty text gives one piece.
    out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return out;
}
