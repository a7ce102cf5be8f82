/*
 * Holds one process-wide table from role name to colour, filled from a JSON file or by single
 * calls. Load and Set raise the version so that holders of a looked-up colour can notice a change.
 */
#include "platform/engine/ColorPalette.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace engine {

std::map<std::string, Color>& ColorPalette::Roles() {
  static std::map<std::string, Color> roles;
  return roles;
}

// Adds to the table without clearing it: roles missing from the file keep their colour, and an
// unusable file changes neither table nor version.
void ColorPalette::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Warning("palette {} not found", path);
    return;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // The false argument turns parse exceptions off; bad JSON comes back as a discarded value.
  auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.contains("roles") || !j["roles"].is_object()) {
    Log::Error("palette {} is not a {{\"roles\": {{...}}}} object", path);
    return;
  }
  ++version_;
  for (auto& [role, value] : j["roles"].items()) {
    Color c;
    if (value.is_string() && Color::FromHex(value.get<std::string>().c_str(), c))
      Roles()[role] = c;
    else
      Log::Error("palette {}: role {} has a bad colour {}", path, role, value.dump());
  }
}

std::optional<Color> ColorPalette::Find(const std::string& role) {
  auto it = Roles().find(role);
  if (it == Roles().end()) return std::nullopt;
  return it->second;
}

Color ColorPalette::Get(const std::string& role) {
  if (auto c = Find(role)) return *c;
  static std::set<std::string> warned;
  // insert reports true only for a name not seen before, which limits the warning to one per role.
  if (warned.insert(role).second) Log::Warning("palette has no role '{}'", role);
  return {1, 0, 1, 1};
}

void ColorPalette::Set(const std::string& role, Color color) {
  Roles()[role] = color;
  ++version_;
}

}  // namespace engine
