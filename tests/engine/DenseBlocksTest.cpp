#include "platform/engine/DenseBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using engine::DenseBlocks;

// A size nothing else in the test program allocates, so its chunk is this test's alone.
constexpr std::size_t kSize = 1000;
constexpr std::size_t kBlock = 1008;  // rounded up to the 16-byte step

TEST(DenseBlocksTest, BlocksOfOneSizeLieSideBySideAndFreedOnesComeBack) {
  std::vector<char*> blocks;
  for (int i = 0; i < 6; ++i) {
    blocks.push_back(static_cast<char*>(DenseBlocks::Allocate(kSize)));
    std::memset(blocks.back(), i + 1, kSize);
  }
  // Each block kept what was written to it: none overlaps another.
  for (int i = 0; i < 6; ++i)
    for (std::size_t b = 0; b < kSize; b += 97) ASSERT_EQ(blocks[i][b], char(i + 1)) << i;
  if (DenseBlocks::Dense()) {
    // In order, one block apart, but where a chunk ended and the next began.
    int apart = 0;
    for (int i = 1; i < 6; ++i) apart += blocks[i] - blocks[i - 1] == std::ptrdiff_t(kBlock);
    EXPECT_GE(apart, 4);
    DenseBlocks::Free(blocks[2], kSize);
    EXPECT_EQ(DenseBlocks::Allocate(kSize), blocks[2]) << "a freed block is handed out first";
  }
  for (char* b : blocks) DenseBlocks::Free(b, kSize);
}

TEST(DenseBlocksTest, LargeBlocksComeFromTheHeap) {
  void* big = DenseBlocks::Allocate(64 * 1024);
  ASSERT_NE(big, nullptr);
  std::memset(big, 0, 64 * 1024);
  DenseBlocks::Free(big, 64 * 1024);
}

}  // namespace
