#pragma once
// Live components by type, each list in creation order (the order of Engine::AllComponents()).
// A list for a type T holds every component whose class is T or derives from it; it is built on
// the first query for T and kept up to date as components come and go, so a lookup by type never
// scans and casts. Whether a class is a T is decided by one cast per pair of classes, remembered
// for the whole process (Is<T> answers from it too).
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Component;

class ComponentIndex {
 public:
  // Entries may be null (destroyed this frame) until Compact().
  using List = std::vector<Component*>;
  using Cast = bool (*)(Component*);

  void Add(Component* c);
  void Remove(Component* c);
  // Drops the null entries left by Remove.
  void Compact();

  const List& All() const { return all_.items; }
  // Components whose type overrides the frame hook with this bit (FrameHook), in creation order.
  const List& WithHook(uint8_t hookBit) const { return hooks_[HookSlot(hookBit)].items; }
  template <class T>
  const List& Of() {
    const uint32_t query = QueryOf<T>();
    if (query < lists_.size() && lists_[query]) return lists_[query]->items;
    return Build(query);
  }
  // `c` is a T (or derives from it).
  template <class T>
  static bool Is(Component* c) {
    return Decide(c, QueryOf<T>());
  }

  // The creation number the next added component will get; numbers only grow.
  uint64_t NextSeq() const { return nextSeq_; }
  static uint64_t Seq(const Component* c);

 private:
  struct Bucket {
    List items;
    std::vector<uint64_t> seqs;  // creation numbers, kept for removed entries until Compact
    bool holes = false;
    void Push(Component* c, uint64_t seq);
    void Erase(uint64_t seq);
    void Compact();
  };

  template <class T>
  static uint32_t QueryOf() {
    static const uint32_t query =
        QueryId(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
    return query;
  }
  // One id per queried type for the whole process.
  static uint32_t QueryId(std::type_index type, Cast cast);
  static bool Decide(Component* c, uint32_t query);
  const List& Build(uint32_t query);

  static constexpr int kHookSlots = 3;
  static int HookSlot(uint8_t hookBit) { return hookBit == 1 ? 0 : hookBit == 2 ? 1 : 2; }
  Bucket all_;
  Bucket hooks_[kHookSlots];
  std::vector<std::unique_ptr<Bucket>> lists_;  // by query id; null until first asked for
  std::vector<uint32_t> builtQueries_;
  uint64_t nextSeq_ = 1;
};

// An entry of Of<T>() as a T: a plain cast for component classes, a cross cast for interfaces.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}

}  // namespace engine
