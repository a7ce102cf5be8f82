#pragma once
// Marks static set-up methods of the sound library that run once when the game starts (before
// the first scene wakes): the clip catalogue's LocalizationManager::StaticAwake.
#include <functional>
#include <string>
#include <vector>

namespace Lumaroo::Audio {

class AwakeStaticAttribute {
 public:
  // Records `method`; answers true so a namespace-scope constant can mark it.
  static bool Mark(void (*method)());
  // Runs every marked method not yet run.
  static void RunAll();
  static void Done(const std::string& /*type*/) {}
  // Lets RunAll() run every method again (a new run in the same process).
  static void ResetDone();

 private:
  struct Entry {
    void (*method)();
    bool done = false;
  };
  static std::vector<Entry>& Marked();
};

}  // namespace Lumaroo::Audio
