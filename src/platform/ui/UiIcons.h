#pragma once
// Icons drawn as vector shapes in a rect, by name: "coin", "star", "lock", "home", "restart",
// "hint", "play", "skip", "video", "close", "gift", "building", "fastforward", "shop", "settings",
// "check", "heart", "ticket", "arrow_left", "arrow_right", "skin", "noads", "sound", "music",
// "vibrate", "trophy", "tree", "info". Unknown names draw nothing and are reported by Has().
#include <string_view>

#include "platform/engine/Math.h"

namespace engine {

class Painter;

class UiIcons {
 public:
  static bool Has(std::string_view name);
  static void Draw(Painter& painter, std::string_view name, const Rect& rect, Color color);
};

}  // namespace engine
