#pragma once
// How a serialisable component field is read from and written to content JSON. Specialise
// FieldCodec<T> for a new field type; records with nlohmann to_json/from_json work as they are.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

template <class T, class Enable = void>
struct FieldCodec {
  // Records and other types with nlohmann converters.
  static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    try {
      out = j.get<T>();
    } catch (const nlohmann::json::exception& e) {
      ctx.Fail(std::string("wrong value: ") + e.what());
    }
  }
  static nlohmann::json Write(const T& v) { return nlohmann::json(v); }
};

template <>
struct FieldCodec<bool> {
  static void Read(const nlohmann::json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false, got " + j.dump());
    out = j.get<bool>();
  }
  static nlohmann::json Write(bool v) { return v; }
};

// No size, speed or time in our content comes near this; a larger number (or one that does not
// fit a float at all) is a broken file, and would trip the physics library's checks.
inline constexpr double kMaxContentNumber = 1e5;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number, got " + j.dump());
    if constexpr (std::is_integral_v<T>) {
      if (!j.is_number_integer()) ctx.Fail("expected a whole number, got " + j.dump());
      constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<T>::max());
      constexpr auto kMin = static_cast<int64_t>(std::numeric_limits<T>::min());
      const int64_t i = j.is_number_unsigned() ? 0 : j.get<int64_t>();
      const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= kMax
                                               : i >= kMin && (i < 0 || static_cast<uint64_t>(i) <= kMax);
      if (!fits) ctx.Fail("number out of range: " + j.dump());
    } else {
      const double d = j.get<double>();
      if (!std::isfinite(d) || std::fabs(d) > kMaxContentNumber)
        ctx.Fail("number out of range (at most 1e5 either way): " + j.dump());
    }
    out = j.get<T>();
  }
  static nlohmann::json Write(T v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    if (!j.is_number_integer()) ctx.Fail("expected an enum number, got " + j.dump());
    out = static_cast<T>(j.get<std::underlying_type_t<T>>());
  }
  static nlohmann::json Write(T v) { return static_cast<std::underlying_type_t<T>>(v); }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text, got " + j.dump());
    out = j.get<std::string>();
  }
  static nlohmann::json Write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
  static void Read(const nlohmann::json& j, Vec2& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
      ctx.Fail("expected [x, y], got " + j.dump());
    FieldCodec<float>::Read(j[0], out.x, ctx);
    FieldCodec<float>::Read(j[1], out.y, ctx);
  }
  static nlohmann::json Write(Vec2 v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> {
  static void Read(const nlohmann::json& j, Vec3& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) ctx.Fail("expected [x, y, z], got " + j.dump());
    for (auto& e : j)
      if (!e.is_number()) ctx.Fail("expected [x, y, z], got " + j.dump());
    out.z = 0;
    FieldCodec<float>::Read(j[0], out.x, ctx);
    FieldCodec<float>::Read(j[1], out.y, ctx);
    if (j.size() == 3) FieldCodec<float>::Read(j[2], out.z, ctx);
  }
  static nlohmann::json Write(Vec3 v) { return {v.x, v.y, v.z}; }
};

// Colours: "#RRGGBB[AA]", [r, g, b(, a)] in 0..1, or a palette role "@name" (see ColorPalette).
template <>
struct FieldCodec<Color> {
  static void Read(const nlohmann::json& j, Color& out, LoadContext& ctx);
  static nlohmann::json Write(Color v);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list, got " + j.dump());
    out.clear();
    out.resize(j.size());
    // Elements are read in place; references bind into the final storage, so no reallocation after.
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(j[i], out[i], ctx);
  }
  static nlohmann::json Write(const std::vector<T>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (auto& e : v) a.push_back(FieldCodec<T>::Write(e));
    return a;
  }
};

// References by object id of the same file; a component reference takes the first component of
// that type on the object.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    ctx.DeferObjectRef(j, [&out, &ctx, j](GameObject* g) {
      if (!g) {
        out = nullptr;
        return;
      }
      if constexpr (std::is_same_v<T, GameObject>) {
        out = g;
      } else {
        T* c = g->GetComponent<T>();
        if (!c) ctx.Fail("object " + j.dump() + " has no component of the referenced type");
        out = c;
      }
    });
  }
  // Live form used when cloning: {"$object": slot, "$generation": g} of the referenced object. The
  // cloner maps references into the cloned subtree onto the copies.
  static nlohmann::json Write(const Ref<T>& r) {
    T* t = r.Get();
    if (!t) return nullptr;
    GameObject* g;
    if constexpr (std::is_same_v<T, GameObject>)
      g = t;
    else
      g = t->gameObject();
    return {{"$object", g->Id().slot}, {"$generation", g->Id().generation}};
  }
};

}  // namespace engine
