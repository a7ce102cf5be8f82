#pragma once
// Storage of coroutine frames: a routine that waits, repeats or is started by every collision
// would otherwise reach the heap each time. Freed frames are kept per size class (64-byte steps
// up to 1 KiB) and handed out again on the same thread; larger frames use the heap directly.
// Sanitized builds skip the recycling so a frame used after it ended is still caught.
#include <cstddef>

namespace engine {

class CoroutineFrames {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* frame, std::size_t size) noexcept;
  // Frames kept for reuse on this thread.
  static std::size_t Kept();
  // False in sanitized builds.
  static bool Recycles();
};

}  // namespace engine
