#pragma once
// A multicast notification of a stand-in service, raised on the service worker thread. Handlers
// are kept in subscription order; subscribing the same handler twice makes it run twice, as the
// real SDKs' events do. Raise copies the list first, so a handler may subscribe or unsubscribe.
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace sdk {

template <class... A>
class SdkEvent {
 public:
  using Handler = std::function<void(A...)>;

  uint64_t Add(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.emplace_back(++nextId_, std::move(handler));
    return nextId_;
  }
  void Remove(uint64_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }
  size_t Count() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }
  void Raise(const A&... args) const {
    std::vector<std::pair<uint64_t, Handler>> copy;
    {
      std::lock_guard lock(mutex_);
      copy = handlers_;
    }
    for (auto& [id, handler] : copy)
      if (handler) handler(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<uint64_t, Handler>> handlers_;
  uint64_t nextId_ = 0;
};

}  // namespace sdk
