#pragma once
// Storage for what is made and freed all the time or walked every step: components the physics
// world reads each step, objects, coroutine frames. Blocks of one size class (16-byte steps up
// to 1 KiB) are cut in order from chunks, so a pass over them reads memory in sequence, and a
// freed block is handed out again first (same thread); larger blocks use the heap. Chunks are
// kept for the life of the process. Sanitized builds use the heap directly so an object used
// after it was freed is still caught.
#include <cstddef>

namespace engine {

class DenseBlocks {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size) noexcept;
  // Freed blocks waiting on this thread to be handed out again.
  static std::size_t Kept();
  // False in sanitized builds.
  static bool Dense();
};

}  // namespace engine
