#pragma once
// Reads the wrapped-array JSON form used by configuration texts: an object whose "Items" member
// holds the array. Element types need nlohmann from_json.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class JsonHelper {
 public:
  // The "Items" array; empty when the object has none. Throws nlohmann::json::exception on text
  // that is not JSON or on items of the wrong shape, for the caller to handle.
  template <class T>
  static std::vector<T> FromJson(const std::string& json) {
    const nlohmann::json doc = nlohmann::json::parse(json);
    if (!doc.is_object()) throw nlohmann::json::type_error::create(302, "wrapped array must be an object", &doc);
    auto items = doc.find("Items");
    if (items == doc.end() || items->is_null()) return {};
    return items->get<std::vector<T>>();
  }
};
