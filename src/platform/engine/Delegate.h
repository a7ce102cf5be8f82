#pragma once
// A multicast callback. Handlers are added as plain functions (removed by token) or as an
// (object, member function) pair, which removes by the same pair. Handlers of destroyed engine
// objects are skipped and dropped. An exception in a handler stops the later ones and propagates
// to the engine boundary that logs it.
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

template <class... A>
class Delegate {
 public:
  using Fn = std::function<void(A...)>;

  uint64_t Add(Fn fn) {
    entries_.push_back({nullptr, {}, {}, std::move(fn), ++nextToken_});
    return nextToken_;
  }
  template <class T>
  void Add(T* target, void (T::*method)(A...)) {
    Entry e{target, Key(method), TargetId(target), [target, method](A... a) { (target->*method)(a...); },
            ++nextToken_};
    entries_.push_back(std::move(e));
  }
  void Remove(uint64_t token) {
    std::erase_if(entries_, [&](const Entry& e) { return e.token == token; });
  }
  template <class T>
  void Remove(T* target, void (T::*method)(A...)) {
    auto key = Key(method);
    // Removes the last matching entry, as the classic multicast delegate does.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
      if (it->target == target && it->method == key) {
        entries_.erase(std::next(it).base());
        return;
      }
  }
  // Calls every handler in the order added, on a snapshot (handlers may add or remove).
  void Invoke(A... args) {
    auto snapshot = entries_;
    for (auto& e : snapshot) {
      if (!e.targetId.IsNull() && !Object::Resolve(e.targetId)) {
        Remove(e.token);
        continue;
      }
      e.fn(args...);
    }
  }
  void operator()(A... args) { Invoke(args...); }
  // The handlers, for callers that must collect every answer themselves.
  std::vector<Fn> InvocationList() const {
    std::vector<Fn> out;
    for (auto& e : entries_)
      if (e.targetId.IsNull() || Object::Resolve(e.targetId)) out.push_back(e.fn);
    return out;
  }
  size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

 private:
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Entry {
    const void* target;
    MethodKey method;
    ObjectId targetId;
    Fn fn;
    uint64_t token;
  };
  template <class M>
  static MethodKey Key(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey), "member pointer too large");
    MethodKey k{};
    std::memcpy(k.data(), &method, sizeof(M));
    return k;
  }
  template <class T>
  static ObjectId TargetId(T* target) {
    if constexpr (std::is_base_of_v<Object, T>)
      return static_cast<const Object*>(target)->Id();
    else
      return {};
  }
  std::vector<Entry> entries_;
  uint64_t nextToken_ = 0;
};

}  // namespace engine
