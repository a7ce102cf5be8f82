#pragma once
// The ordered list of sorting layer names; a renderer on a later layer draws over one on an
// earlier layer. Read from "sortingLayers" in content/theme.json, else the built-in list.
#include <string>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  // Index of a layer name; an unknown name warns once and sorts as "Default".
  static int Order(const std::string& name);
  static const std::vector<std::string>& Names();
  static void SetNames(std::vector<std::string> names);
  // Reads the list from a theme file if it has one; keeps the current list otherwise.
  static void LoadFromTheme(const std::string& path);
  static std::vector<std::string> Defaults();
  // Grows with every change of the list, so an index found once can be kept until then.
  static unsigned Version() { return version_; }

 private:
  static inline unsigned version_ = 0;
};

}  // namespace engine
