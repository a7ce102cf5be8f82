#include "persistence/ComplexDataSaver.h"

namespace Orvane::Editor::Helper {

engine::DateTime ComplexDataSaver::ConvertDateFromJson(const std::string& key) {
  std::string text = engine::Prefs::GetString(key, "");
  if (text.empty()) throw std::runtime_error("no time");
  return ParseValue(text).get<engine::DateTime>();
}

nlohmann::json ComplexDataSaver::ParseValue(const std::string& text) {
  if (text.empty()) return nullptr;
  std::string error;
  auto doc = engine::JsonText::Parse(text, &error);
  if (!doc) throw std::runtime_error("preference value is not JSON: " + error);
  return *doc;
}

}  // namespace Orvane::Editor::Helper
