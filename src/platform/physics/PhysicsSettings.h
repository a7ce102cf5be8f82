#pragma once
// The project's physics settings: names of the 32 object layers, the layer collision matrix and
// the named materials, read from content/physics.json. Owned by the PhysicsWorld; LayerMask and
// Physics2D read and change it.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/physics/PhysicsMaterial2D.h"

namespace engine {

class PhysicsSettings {
 public:
  static constexpr int kLayerCount = 32;

  PhysicsSettings();
  // Reads {"layers": {"8": "Bar"}, "ignore": [["Bar", "Wall"]], "materials": {"Ice":
  // {"friction": 0}}}; a missing file keeps the defaults, a broken one is logged and skipped.
  void Load(const std::string& path);
  void LoadJson(const nlohmann::json& j, const std::string& what);

  // -1 when no layer has that name.
  int NameToLayer(std::string_view name) const;
  // Empty for an unnamed or out-of-range layer.
  std::string LayerToName(int layer) const;

  bool IgnoresCollision(int layerA, int layerB) const;
  void SetIgnoreCollision(int layerA, int layerB, bool ignore);
  // Layers that layer `layer` collides with, as a mask.
  uint32_t CollisionMask(int layer) const;

  std::shared_ptr<PhysicsMaterial2D> FindMaterial(std::string_view name) const;

 private:
  std::array<std::string, kLayerCount> names_;
  std::array<uint32_t, kLayerCount> ignore_{};  // bit b of ignore_[a]: a and b never touch
  std::map<std::string, std::shared_ptr<PhysicsMaterial2D>, std::less<>> materials_;
};

}  // namespace engine
