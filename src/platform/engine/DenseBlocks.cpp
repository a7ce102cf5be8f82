/*
 * Serves small blocks from per-thread lists, one per size class, and passes larger requests to
 * operator new. Allocate prefers the block freed last, then cuts the next one from the class's
 * chunk. Blocks carry no header, so Free relies on getting the size that was allocated to find the
 * right list.
 */
#include "platform/engine/DenseBlocks.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define PP_DENSE_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PP_DENSE_BLOCKS 0
#endif
#endif
#ifndef PP_DENSE_BLOCKS
#define PP_DENSE_BLOCKS 1
#endif

namespace engine {
namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = 64;  // up to 1 KiB
constexpr std::size_t kChunkBytes = 32 * 1024;

// The link is written into the freed block itself; even the smallest, 16 bytes, has room for it.
struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* next = nullptr;  // uncut rest of the newest chunk
  char* end = nullptr;
};

// Chunks are never returned: blocks may be freed by any later destructor, static ones included.
thread_local SizeClass tClasses[kClasses];
thread_local std::size_t tKept = 0;

// Sizes 1 to 16 give class 0, 17 gives 1, 1024 gives 63; 1025 gives 64, which equals kClasses and
// means the heap.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

}  // namespace

void* DenseBlocks::Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (!PP_DENSE_BLOCKS || c >= kClasses) return ::operator new(size);
  SizeClass& sc = tClasses[c];
  if (FreeBlock* b = sc.free) {
    sc.free = b->next;
    --tKept;
    return b;
  }
  const std::size_t block = (c + 1) * kStep;
  // A 32768-byte chunk yields 682 blocks of 48 bytes; the last 32 bytes stay uncut.
  if (sc.next == nullptr || sc.next + block > sc.end) {
    sc.next = static_cast<char*>(::operator new(kChunkBytes));
    sc.end = sc.next + kChunkBytes;
  }
  void* b = sc.next;
  sc.next += block;
  return b;
}

void DenseBlocks::Free(void* block, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (!PP_DENSE_BLOCKS || c >= kClasses) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  b->next = tClasses[c].free;
  tClasses[c].free = b;
  ++tKept;
}

std::size_t DenseBlocks::Kept() { return tKept; }

bool DenseBlocks::Dense() { return PP_DENSE_BLOCKS != 0; }

}  // namespace engine
