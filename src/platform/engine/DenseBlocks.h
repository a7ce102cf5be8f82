#pragma once
// Storage for components a system walks every step: blocks of one size are cut from chunks
// side by side, so a pass over all of them reads memory in order instead of hopping across the
// heap between each object's neighbours. Freed blocks are handed out again (same size, same
// thread); chunks are kept for the life of the process. Sanitized builds use the heap directly
// so a component used after it was destroyed is still caught.
#include <cstddef>

namespace engine {

class DenseBlocks {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size) noexcept;
  // False in sanitized builds.
  static bool Dense();
};

}  // namespace engine
