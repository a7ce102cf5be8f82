#pragma once
// Objects that end often and are needed again soon (routine states, animation entries) are
// kept here reset, instead of going back to the heap.
#include <memory>
#include <vector>

namespace engine {

template <class T>
std::unique_ptr<T> TakeSpareOrMake(std::vector<std::unique_ptr<T>>& spare) {
  if (spare.empty()) return std::make_unique<T>();
  std::unique_ptr<T> taken = std::move(spare.back());
  spare.pop_back();
  return taken;
}

}  // namespace engine
