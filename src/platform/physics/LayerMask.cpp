/*
 * Translates layer names to mask bits and back through the physics world's settings, and converts
 * masks to and from JSON. Code that asks for an unknown name gets a warning and a smaller mask,
 * while JSON content with one is rejected by an exception.
 */
#include "platform/physics/LayerMask.h"

#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) { return PhysicsWorld::Get().Settings().NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) { return PhysicsWorld::Get().Settings().LayerToName(layer); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  // Unsigned, so that setting bit 31 is well defined. Layers 3 and 5 give 8 | 32 = 40.
  unsigned mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    if (layer < 0)
      Log::Warning("LayerMask::GetMask: no layer named '{}'", n);
    else
      mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void to_json(nlohmann::json& j, const LayerMask& m) { j = m.value; }

void from_json(const nlohmann::json& j, LayerMask& m) {
  if (j.is_number_integer()) {
    m.value = j.get<int>();
    return;
  }
  if (!j.is_array())
    throw nlohmann::json::type_error::create(302, "layer mask must be a number or a list of layer names", &j);
  unsigned mask = 0;
  for (auto& e : j) {
    // An entry that is not a string takes the same path as an unknown name. m is assigned only
    // after the loop, so a throw leaves it unchanged.
    int layer = e.is_string() ? LayerMask::NameToLayer(e.get<std::string>()) : -1;
    if (layer < 0) throw nlohmann::json::other_error::create(501, "unknown layer name " + e.dump(), &j);
    mask |= 1u << layer;
  }
  m.value = static_cast<int>(mask);
}

}  // namespace engine
