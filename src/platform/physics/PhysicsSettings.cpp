/*
 * Holds layer names, the layer pairs that ignore each other and the named materials, starting from
 * built-in layer names and overlaying what the JSON gives. Loading handles layers, then ignore
 * pairs, then materials; a bad layer or ignore entry is logged and skipped while the rest still
 * apply. The ignore table is kept symmetric, so either layer of a pair gives the same answer.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsSettings::kLayerCount; }
}  // namespace

PhysicsSettings::PhysicsSettings() {
  // The built-in layers every project starts with.
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

void PhysicsSettings::Load(const std::string& path) {
  const JsonResult doc = JsonReader::ReadFile(path);
  if (!doc) {
    if (!doc.error.missing) Log::Error("physics settings {}; using defaults", doc.error.Text());
    return;
  }
  LoadJson(*doc, path);
}

void PhysicsSettings::LoadJson(const nlohmann::json& j, const std::string& what) {
  if (!j.is_object()) {
    Log::Error("physics settings {}: expected an object", what);
    return;
  }
  if (auto it = j.find("layers"); it != j.end() && it->is_object()) {
    for (auto& [key, value] : it->items()) {
      // Stays -1 when stoi throws, so a key that is no number fails the range check below.
      int layer = -1;
      try {
        layer = std::stoi(key);
      } catch (const std::exception&) {
      }
      if (!ValidLayer(layer) || !value.is_string()) {
        Log::Error("physics settings {}: layer '{}' must be 0-31 with a name", what, key);
        continue;
      }
      names_[layer] = value.get<std::string>();
    }
  }
  // Runs after the layers, because pairs are given by name and may use names just loaded.
  if (auto it = j.find("ignore"); it != j.end() && it->is_array()) {
    for (auto& pair : *it) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
        Log::Error("physics settings {}: ignore entry {} must be [\"A\", \"B\"]", what, pair.dump());
        continue;
      }
      int a = NameToLayer(pair[0].get<std::string>()), b = NameToLayer(pair[1].get<std::string>());
      if (a < 0 || b < 0) {
        Log::Error("physics settings {}: ignore entry {} names an unknown layer", what, pair.dump());
        continue;
      }
      SetIgnoreCollision(a, b, true);
    }
  }
  if (auto it = j.find("materials"); it != j.end() && it->is_object()) {
    for (auto& [name, value] : it->items()) {
      auto m = std::make_shared<PhysicsMaterial2D>();
      m->name = name;
      if (value.is_object()) {
        // The default passed is the member's current value, so a missing key leaves it unchanged.
        m->friction = value.value("friction", m->friction);
        m->bounciness = value.value("bounciness", m->bounciness);
      }
      // A repeated name replaces the map's pointer; holders of the earlier material keep that one.
      materials_[name] = std::move(m);
    }
  }
}

int PhysicsSettings::NameToLayer(std::string_view name) const {
  // With duplicate names the lowest index wins, and unnamed layers never match, even for an empty
  // name.
  for (int i = 0; i < kLayerCount; ++i)
    if (!names_[i].empty() && names_[i] == name) return i;
  return -1;
}

std::string PhysicsSettings::LayerToName(int layer) const {
  return ValidLayer(layer) ? names_[layer] : std::string();
}

bool PhysicsSettings::IgnoresCollision(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (ignore_[a] >> b) & 1u;
}

void PhysicsSettings::SetIgnoreCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Error("IgnoreLayerCollision: layers must be 0-31, got {} and {}", a, b);
    return;
  }
  if (ignore) {
    // Both rows are set to keep the table symmetric: for layers 8 and 9, row 8 gains bit 9 and row
    // 9 gains bit 8.
    ignore_[a] |= 1u << b;
    ignore_[b] |= 1u << a;
  } else {
    ignore_[a] &= ~(1u << b);
    ignore_[b] &= ~(1u << a);
  }
}

// Inverts the ignore row, so a layer that ignores nothing, or one out of range, gets all 32 bits
// set.
uint32_t PhysicsSettings::CollisionMask(int layer) const { return ValidLayer(layer) ? ~ignore_[layer] : ~0u; }

std::shared_ptr<PhysicsMaterial2D> PhysicsSettings::FindMaterial(std::string_view name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

}  // namespace engine
