#pragma once
// A copy of a short list, walked while hooks may change the original (components added,
// children re-parented). Up to N items stay in place; longer lists go to the heap.
#include <cstddef>
#include <vector>

namespace engine {

template <class T, std::size_t N = 16>
class Snapshot {
 public:
  // Copies `map(item)` for every item of `range`.
  template <class Range, class Map>
  Snapshot(const Range& range, Map map) {
    const std::size_t n = range.size();
    if (n > N) {
      heap_.reserve(n);
      for (const auto& item : range) heap_.push_back(map(item));
      data_ = heap_.data();
    } else {
      std::size_t i = 0;
      for (const auto& item : range) inline_[i++] = map(item);
    }
    size_ = n;
  }
  template <class Range>
  explicit Snapshot(const Range& range) : Snapshot(range, [](const auto& item) { return item; }) {}
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;

  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  std::size_t size() const { return size_; }

 private:
  T inline_[N];
  std::vector<T> heap_;
  T* data_ = inline_;
  std::size_t size_ = 0;
};

}  // namespace engine
