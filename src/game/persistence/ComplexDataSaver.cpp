/*
 * Holds the parts of preference reading that need no template: turning text into JSON, and the
 * strict date read.
 */
#include "persistence/ComplexDataSaver.h"

#include "platform/engine/JsonReader.h"

namespace Orvane::Editor::Helper {

engine::DateTime ComplexDataSaver::ConvertDateFromJson(const std::string& key) {
  std::string text = engine::Prefs::GetString(key, "");
  // Checked first, because ParseValue would turn empty text into null instead of this error.
  if (text.empty()) throw std::runtime_error("no time");
  return ParseValue(text).get<engine::DateTime>();
}

nlohmann::json ComplexDataSaver::ParseValue(const std::string& text) {
  if (text.empty()) return nullptr;
  auto doc = engine::JsonReader::Parse(text, "");
  if (!doc) throw std::runtime_error("preference value is not JSON: " + doc.error.Text());
  return *doc;
}

}  // namespace Orvane::Editor::Helper
