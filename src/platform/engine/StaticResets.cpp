/*
 * Keeps one process-wide list of name and callback pairs, searched linearly by name and run front
 * to back on a reset.
 */
#include "platform/engine/StaticResets.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {
// Function-local: registrations run from other units' static initialisers.
std::vector<std::pair<std::string, std::function<void()>>>& Entries() {
  static std::vector<std::pair<std::string, std::function<void()>>> entries;
  return entries;
}
}  // namespace

bool StaticResets::Add(const std::string& name, std::function<void()> reset) {
  auto& entries = Entries();
  auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == name; });
  // Replacing in place keeps the entry's original position, so registering a name again does not
  // change the reset order.
  if (it != entries.end())
    it->second = std::move(reset);
  else
    entries.emplace_back(name, std::move(reset));
  return true;
}

void StaticResets::ResetAll() {
  // A callback must not register a new name, since growing the vector would invalidate this loop's
  // iterators.
  for (auto& [name, reset] : Entries())
    if (reset) reset();
}

bool StaticResets::Has(const std::string& name) {
  const auto& entries = Entries();
  return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.first == name; });
}

}  // namespace engine
