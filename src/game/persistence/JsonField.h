#pragma once
// Reading and writing the profile records by field name: a member missing from the text keeps
// the field's default, JSON null reads as "none" for nullable fields, unknown members are never
// looked at, and a member of the wrong type throws nlohmann::json::type_error.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

class JsonField {
 public:
  template <class T>
  static void Read(const nlohmann::json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it != j.end()) field = it->template get<T>();
  }
  template <class T>
  static void Read(const nlohmann::json& j, const char* key, std::optional<T>& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_null()) field.reset();
    else field = it->template get<T>();
  }
  // A nested record that is not nullable in the format: null leaves the default record.
  template <class T>
  static void ReadRecord(const nlohmann::json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) field = it->template get<T>();
  }

  template <class T>
  static void Write(nlohmann::json& j, const char* key, const T& field) {
    j[key] = field;
  }
  template <class T>
  static void Write(nlohmann::json& j, const char* key, const std::optional<T>& field) {
    if (field) j[key] = *field;
    else j[key] = nullptr;
  }
  // Members must be objects to be read by name.
  static void RequireObject(const nlohmann::json& j, const char* record) {
    if (!j.is_object())
      throw nlohmann::json::type_error::create(302, std::string(record) + " must be a JSON object, not " +
                                                        j.type_name(), &j);
  }
};
