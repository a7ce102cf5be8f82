#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {
std::vector<std::string>& List() {
  static std::vector<std::string> names = SortingLayers::Defaults();
  return names;
}
}  // namespace

std::vector<std::string> SortingLayers::Defaults() {
  return {"Background", "Default", "Props", "Character", "Hazards", "Foreground", "Effects"};
}

const std::vector<std::string>& SortingLayers::Names() { return List(); }

void SortingLayers::SetNames(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  List() = std::move(names);
  ++version_;
}

int SortingLayers::Order(const std::string& name) {
  auto& l = List();
  auto it = std::find(l.begin(), l.end(), name);
  if (it != l.end()) return static_cast<int>(it - l.begin());
  static std::set<std::string> warned;
  if (warned.insert(name).second) Log::Warning("unknown sorting layer '{}'; drawn as Default", name);
  return static_cast<int>(std::find(l.begin(), l.end(), "Default") - l.begin());
}

void SortingLayers::LoadFromTheme(const std::string& path) {
  const JsonResult doc = JsonReader::ReadFile(path);
  if (!doc) {
    if (!doc.error.missing) Log::Error("theme {}; default sorting layers", doc.error.Text());
    return;
  }
  if (!doc->is_object() || !doc->contains("sortingLayers")) return;
  const auto& list = (*doc)["sortingLayers"];
  std::vector<std::string> names;
  if (list.is_array())
    for (auto& e : list)
      if (e.is_string()) names.push_back(e.get<std::string>());
  if (names.empty() || names.size() != list.size()) {
    Log::Error("{}: sortingLayers must be a list of names", path);
    return;
  }
  SetNames(std::move(names));
}

}  // namespace engine
