#pragma once
// Surface of a collider or a rigid body: friction (0 = ice) and bounciness (0 = none, 1 = full).
// Shared by pointer like an asset; content writes one inline ({"friction": 0}) or by the name of
// a material listed in content/physics.json.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/FieldCodec.h"

namespace engine {

struct PhysicsMaterial2D {
  std::string name;
  float friction = 0.4f;
  float bounciness = 0;

  // The named material of the physics settings, or null (logged) when there is none.
  static std::shared_ptr<PhysicsMaterial2D> Named(std::string_view name);
};

template <>
struct FieldCodec<std::shared_ptr<PhysicsMaterial2D>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<PhysicsMaterial2D>& out, LoadContext& ctx);
  static nlohmann::json Write(const std::shared_ptr<PhysicsMaterial2D>& v);
};

}  // namespace engine
