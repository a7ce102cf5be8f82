#pragma once
// Process-wide state that must start afresh with each run of the game in one process (tests run
// many). Whoever owns mutable static values registers how to put them back; ResetAll() runs every
// registered reset, in registration order.
//
//   const bool kReset = engine::StaticResets::Add("SaveController", [] { SaveController::UnloadProfile(); });
#include <functional>
#include <string>

namespace engine {

class StaticResets {
 public:
  // Registers a reset under a name; a second registration under the same name replaces it.
  static bool Add(const std::string& name, std::function<void()> reset);
  static void ResetAll();
  static bool Has(const std::string& name);
};

}  // namespace engine
