/*
 * Keeps one program-wide ordered list of names and turns a name into its index. The built-in list
 * is replaced as a whole by SetNames, called directly or after a theme file is read, and each
 * replacement raises the version that marks kept indices as stale.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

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
  // Order falls back to "Default", so the name must exist; a list of A, B becomes Default, A, B.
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
  std::ifstream in(path);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  // The false argument turns parse exceptions off; bad JSON comes back as a discarded value.
  auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.contains("sortingLayers")) return;
  const auto& list = j["sortingLayers"];
  std::vector<std::string> names;
  if (list.is_array())
    for (auto& e : list)
      if (e.is_string()) names.push_back(e.get<std::string>());
  // One entry that is not a string makes the counts differ and rejects the whole list.
  if (names.empty() || names.size() != list.size()) {
    Log::Error("{}: sortingLayers must be a list of names", path);
    return;
  }
  SetNames(std::move(names));
}

}  // namespace engine
