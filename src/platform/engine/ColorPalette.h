#pragma once
// Colours by role from content/theme.json, so content and code name roles ("@wall", "@pinGold")
// instead of hard-coding colours.
#include <map>
#include <optional>
#include <string>

#include "platform/engine/Math.h"

namespace engine {

class ColorPalette {
 public:
  // Reads {"roles": {"wall": "#7A5A3C", ...}}; a broken file is logged and the palette stays empty.
  static void Load(const std::string& path);
  static std::optional<Color> Find(const std::string& role);
  // The role's colour; magenta (and a warning once) for an unknown role, so a gap is visible.
  static Color Get(const std::string& role);
  static void Set(const std::string& role, Color color);
  static bool IsEmpty() { return Roles().empty(); }
  // Grows with every change, so a colour looked up once can be kept until the next change.
  static unsigned Version() { return version_; }

 private:
  static std::map<std::string, Color>& Roles();
  static inline unsigned version_ = 0;
};

}  // namespace engine
