#pragma once
// Writing JSON text that goes out of the program (files, preference values). Reading goes
// through engine::JsonReader.
#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class JsonText {
 public:
  // Compact or indented by two spaces; invalid UTF-8 in strings is replaced, never thrown.
  static std::string Dump(const nlohmann::json& value, bool pretty = false);
};

}  // namespace engine
