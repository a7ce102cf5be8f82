#pragma once
// Reads the wrapped-array JSON form used by configuration texts: an object whose "Items" member
// holds the array. Element types need nlohmann from_json.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonReader.h"

class JsonHelper {
 public:
  // The "Items" array; empty when the object has none. Throws nlohmann::json::exception on text
  // that is not JSON (its message names line and column) or on items of the wrong shape.
  template <class T>
  static std::vector<T> FromJson(const std::string& json) {
    auto parsed = engine::JsonReader::Parse(json, "");
    if (!parsed)
      throw nlohmann::json::parse_error::create(101, 0, parsed.error.Text(),
                                                static_cast<const nlohmann::json*>(nullptr));
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object())
      throw nlohmann::json::type_error::create(302, "wrapped array must be an object", &doc);
    auto items = doc.find("Items");
    if (items == doc.end() || items->is_null()) return {};
    return items->get<std::vector<T>>();
  }
};
