/*
 * Collects plain function pointers while static objects are being built and later runs each one
 * that is not yet done, in the order they were recorded.
 */
#include "audio/AwakeStaticAttribute.h"

namespace Lumaroo::Audio {

std::vector<AwakeStaticAttribute::Entry>& AwakeStaticAttribute::Marked() {
  // Built on the first call, so marking from another source file's static constants works whatever
  // order those files initialize in.
  static std::vector<Entry> marked;
  return marked;
}

bool AwakeStaticAttribute::Mark(void (*method)()) {
  Marked().push_back({method});
  return true;
}

void AwakeStaticAttribute::ResetDone() {
  for (Entry& e : Marked()) e.done = false;
}

void AwakeStaticAttribute::RunAll() {
  for (Entry& e : Marked())
    if (!e.done) {
      // Set before the call, so a nested RunAll() does not enter the same method again.
      e.done = true;
      e.method();
    }
}

}  // namespace Lumaroo::Audio
