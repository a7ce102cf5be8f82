#pragma once
// Any value stored as JSON text under a preference key: the trusted-clock dates of sessions and
// streaks, the first-open time and the city's reward timers. The keys belong to their callers.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "platform/engine/Log.h"
#include "platform/storage/DateTime.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/Prefs.h"

namespace Orvane::Editor::Helper {

class ComplexDataSaver {
 public:
  // Stores the JSON text of obj under key (not flushed) and traces it.
  template <class T>
  static void ConvertToJson(const std::string& key, const T& obj) {
    std::string text = engine::JsonText::Dump(nlohmann::json(obj));
    engine::Prefs::SetString(key, text);
    engine::Log::Info("{}", text);
  }

  // The value under key; a missing key, empty text or JSON null gives a default T (traced as
  // "null"). Text that is not JSON throws std::runtime_error, a JSON value of another shape
  // nlohmann::json::exception.
  template <class T>
  static T ConvertFromJson(const std::string& key) {
    auto doc = ParseValue(engine::Prefs::GetString(key, ""));
    if (doc.is_null()) {
      engine::Log::Info("null");
      return T{};
    }
    return doc.template get<T>();
  }

  // The date-time under key, stored as a quoted ISO 8601 round-trip text. Throws
  // std::runtime_error("no time") when the key is missing or empty.
  static engine::DateTime ConvertDateFromJson(const std::string& key);

 private:
  // JSON null for empty text; throws for text that is not JSON.
  static nlohmann::json ParseValue(const std::string& text);
};

}  // namespace Orvane::Editor::Helper
