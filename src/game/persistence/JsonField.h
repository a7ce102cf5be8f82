#pragma once
// Reading and writing the profile records by field name: a member missing from the text keeps
// the field's default, JSON null reads as "none" for nullable fields, unknown members are never
// looked at, and a member of the wrong type throws nlohmann::json::type_error. A number outside
// the range of its whole-number field throws nlohmann::json::out_of_range (converting it would be
// undefined behaviour).
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Log.h"

class JsonField {
 public:
  template <class T>
  static void Read(const nlohmann::json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      if (it->is_number_integer()) {
        field = Clamped<T>(*it, key);
        return;
      }
    }
    field = Get<T>(*it);
  }
  template <class T>
  static void Read(const nlohmann::json& j, const char* key, std::optional<T>& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_null())
      field.reset();
    else
      field = Get<T>(*it);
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
    if (field)
      j[key] = *field;
    else
      j[key] = nullptr;
  }
  // An integer outside the field's range saturates at its end (as coin sums do) instead of
  // wrapping round to a number of the other sign.
  template <class T>
  static T Clamped(const nlohmann::json& v, const char* key) {
    constexpr auto kMin = std::numeric_limits<T>::min();
    constexpr auto kMax = std::numeric_limits<T>::max();
    T out;
    if (v.is_number_unsigned())
      out = v.get<uint64_t>() > static_cast<uint64_t>(kMax) ? kMax : static_cast<T>(v.get<uint64_t>());
    else
      out = static_cast<T>(std::clamp<int64_t>(v.get<int64_t>(), kMin, std::min<uint64_t>(kMax, INT64_MAX)));
    if (nlohmann::json(out) != v)
      engine::Log::Warning("profile field {} = {} is out of range; read as {}", key, v.dump(), out);
    return out;
  }

  template <class T>
  static T Get(const nlohmann::json& v) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      if (v.is_number_float()) {
        const double d = v.get<double>();
        // Written so that NaN fails too.
        if (!(d > double(std::numeric_limits<T>::min()) - 1 && d < double(std::numeric_limits<T>::max()) + 1))
          throw OutOfRange(v);
      } else if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > uint64_t(std::numeric_limits<T>::max())) throw OutOfRange(v);
      } else if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        if (n < int64_t(std::numeric_limits<T>::min()) ||
            (n > 0 && uint64_t(n) > uint64_t(std::numeric_limits<T>::max())))
          throw OutOfRange(v);
      }
      return v.get<T>();
    } else if constexpr (IsVector<T>::value) {
      if (!v.is_array()) return v.get<T>();  // throws the usual type_error
      T out;
      for (const auto& e : v) out.push_back(Get<typename T::value_type>(e));
      return out;
    } else {
      return v.get<T>();
    }
  }

  // Members must be objects to be read by name.
  static void RequireObject(const nlohmann::json& j, const char* record) {
    if (!j.is_object())
      throw nlohmann::json::type_error::create(
          302, std::string(record) + " must be a JSON object, not " + j.type_name(), &j);
  }

 private:
  template <class T>
  struct IsVector : std::false_type {};
  template <class T, class A>
  struct IsVector<std::vector<T, A>> : std::true_type {};

  static nlohmann::json::out_of_range OutOfRange(const nlohmann::json& v) {
    return nlohmann::json::out_of_range::create(406, "number " + v.dump() + " is out of range for its field",
                                                &v);
  }
};
