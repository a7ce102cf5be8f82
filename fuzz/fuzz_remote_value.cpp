// RemoteValueParser on an arbitrary remote value: every reader either throws
// std::invalid_argument or gives a value that reads back the same from its own text.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/RemoteValueParser.h"
#include "platform/storage/JsonText.h"

namespace {

template <class F>
bool Refused(F&& read) {
  try {
    read();
    return false;
  } catch (const std::invalid_argument&) {
    return true;
  }
}

std::string Join(const std::vector<int>& values, char separator) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i)
    out += (i ? std::string(1, separator) : "") + std::to_string(values[i]);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the separator, the rest is the value.
  const char separator = static_cast<char>(data[0]);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string key = "fuzz";

  int number = 0;
  if (!Refused([&] { number = RemoteValueParser::ParseInt(key, text); }) &&
      RemoteValueParser::ParseInt(key, std::to_string(number)) != number)
    std::abort();

  std::vector<int> array;
  if (!Refused([&] { array = RemoteValueParser::ParseIntArray(key, text); }) &&
      RemoteValueParser::ParseIntArray(key, "[" + Join(array, ',') + "]") != array)
    std::abort();

  std::vector<int> pieces;
  if (!Refused([&] { pieces = RemoteValueParser::ParseIntSeparated(key, text, separator); })) {
    const auto split = RemoteValueParser::Split(text, separator);
    if (pieces.size() != split.size()) std::abort();
    // A separator that is a digit or a sign cannot separate numbers; elsewhere the join reads back.
    if (!std::isdigit(static_cast<unsigned char>(separator)) && separator != '-' && separator != '+' &&
        RemoteValueParser::ParseIntSeparated(key, Join(pieces, separator), separator) != pieces)
      std::abort();
  }

  nlohmann::json json;
  if (!Refused([&] { json = RemoteValueParser::ParseJson(key, text); }) &&
      RemoteValueParser::ParseJson(key, engine::JsonText::Dump(json)) != json)
    std::abort();

  // Split keeps every byte but the separators.
  std::string joined;
  const auto split = RemoteValueParser::Split(text, separator);
  for (size_t i = 0; i < split.size(); ++i) joined += (i ? std::string(1, separator) : "") + split[i];
  if (joined != text || split.size() != size_t(std::count(text.begin(), text.end(), separator)) + 1)
    std::abort();
  return 0;
}
