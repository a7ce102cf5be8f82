#include "platform/engine/CoroutineFrames.h"

#include <new>
#include <utility>

#include "platform/engine/AddressSanitizer.h"

#define PP_RECYCLE_FRAMES (!PP_ADDRESS_SANITIZER)

namespace engine {
namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 16;  // up to 1 KiB

struct FreeFrame {
  FreeFrame* next;
};

// Set once this thread's lists are gone: frames freed later (static destructors) go to the heap.
thread_local bool tListsGone = false;

// One list per size class; what is left is returned to the heap when the thread ends.
struct FreeLists {
  FreeFrame* heads[kClasses] = {};
  std::size_t kept = 0;
  ~FreeLists() {
    for (FreeFrame*& head : heads)
      while (head) ::operator delete(std::exchange(head, head->next));
    tListsGone = true;
  }
};

thread_local FreeLists tLists;

// Class of a size, or kClasses when it is too large to keep.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

}  // namespace

void* CoroutineFrames::Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (!PP_RECYCLE_FRAMES || c >= kClasses) return ::operator new(size);
  if (tListsGone) return ::operator new((c + 1) * kStep);
  if (FreeFrame* f = tLists.heads[c]) {
    tLists.heads[c] = f->next;
    --tLists.kept;
    return f;
  }
  return ::operator new((c + 1) * kStep);
}

void CoroutineFrames::Free(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (!PP_RECYCLE_FRAMES || c >= kClasses || tListsGone) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = tLists.heads[c];
  tLists.heads[c] = f;
  ++tLists.kept;
}

std::size_t CoroutineFrames::Kept() { return tLists.kept; }

bool CoroutineFrames::Recycles() { return PP_RECYCLE_FRAMES != 0; }

}  // namespace engine
