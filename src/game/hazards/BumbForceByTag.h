#pragma once
// One entry of a tag-aware spring: objects with `tag` are thrown with `velocity`, used as a
// force. Content writes it as {"tag": "bomb", "velocity": [x, y]}.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Math.h"

struct BumbForceByTag {
  std::string tag;
  engine::Vec2 velocity;
};

namespace engine {

template <>
struct FieldCodec<BumbForceByTag> {
  static void Read(const nlohmann::json& j, BumbForceByTag& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected {\"tag\": text, \"velocity\": [x, y]}, got " + j.dump());
    out = BumbForceByTag{};
    if (auto it = j.find("tag"); it != j.end()) FieldCodec<std::string>::Read(*it, out.tag, ctx);
    if (auto it = j.find("velocity"); it != j.end()) FieldCodec<Vec2>::Read(*it, out.velocity, ctx);
  }
  static nlohmann::json Write(const BumbForceByTag& v) {
    return {{"tag", v.tag}, {"velocity", FieldCodec<Vec2>::Write(v.velocity)}};
  }
};

}  // namespace engine
