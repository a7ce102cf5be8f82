#pragma once
// A set of object layers as a bit mask (bit n = layer n), as taken by raycasts and overlap
// queries. Content writes one as a number or as a list of layer names (["Bar", "Wall"]).
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int mask) : value(mask) {}
  constexpr operator int() const { return value; }

  // The layer index with that name in the physics settings, or -1.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // Mask of the named layers; unknown names are logged and left out.
  static int GetMask(std::initializer_list<std::string_view> names);
};

void to_json(nlohmann::json& j, const LayerMask& m);
void from_json(const nlohmann::json& j, LayerMask& m);

}  // namespace engine
