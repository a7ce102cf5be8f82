/*
 * Finds out whether at least one configured host accepts a TCP connection, without blocking the
 * frame loop. Check queues a callback and starts a worker thread if none is running; the worker
 * tries the targets in turn and leaves its answer in result_. Poll collects that answer and runs
 * the callbacks on its own caller's thread. Only result_ is shared between the threads, guarded by
 * mutex_, because the worker gets its own copies of targets and timeout.
 */
#include "platform/net/Reachability.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <exception>
#include <string_view>
#include <utility>

#include "platform/engine/Log.h"

namespace engine {
namespace {

bool ConnectWithin(const addrinfo& address, int timeoutMs) {
  int fd = socket(address.ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool connected = connect(fd, address.ai_addr, address.ai_addrlen) == 0;
  if (!connected && errno == EINPROGRESS) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd p{fd, POLLOUT, 0};
    for (;;) {
      // Recomputed on each pass, so a signal that interrupts poll does not extend the deadline.
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      int n = poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count())));
      if (n < 0 && errno == EINTR) continue;
      if (n == 1) {
        int error = 0;
        socklen_t length = sizeof error;
        // Writable only means the attempt has ended; SO_ERROR tells whether it succeeded.
        connected = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
      }
      break;
    }
  }
  close(fd);
  return connected;
}

}  // namespace

Reachability& Reachability::Instance() {
  static Reachability reachability;
  return reachability;
}

Reachability::~Reachability() {
  // Waits for a running probe, since the worker writes to this object and destroying a joinable
  // thread would end the process.
  if (worker_.joinable()) worker_.join();
}

void Reachability::SetTargets(const std::vector<std::string>& targets) {
  targets_.clear();
  for (const std::string& entry : targets) {
    std::string_view text = entry;
    // The last colon splits host from port, so "[::1]:80" gives "[::1]" and "80"; the brackets are
    // then removed.
    size_t colon = text.rfind(':');
    std::string_view host = colon == std::string_view::npos ? "" : text.substr(0, colon);
    std::string_view port = colon == std::string_view::npos ? "" : text.substr(colon + 1);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    int number = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
    bool valid = !host.empty() && !port.empty() && ec == std::errc() && end == port.data() + port.size() &&
                 number > 0 && number < 65536;
    if (!valid) {
      Log::Warning("Reachability: ignoring target '{}' (expected host:port)", entry);
      continue;
    }
    targets_.push_back({std::string(host), std::string(port)});
  }
}

void Reachability::Check(Callback done) {
  if (targets_.empty()) {
    unconfigured_.push_back(std::move(done));
    return;
  }
  waiting_.push_back(std::move(done));
  // Callers arriving during a probe share its answer.
  if (probing_) return;
  probing_ = true;
  worker_ = std::thread([this, targets = targets_, timeoutMs = timeoutMs_] {
    bool reachable = Probe(targets, timeoutMs);
    std::lock_guard lock(mutex_);
    result_ = reachable;
  });
}

void Reachability::Poll() {
  // Swapped out first, so a callback that calls Check with no targets set queues for the next Poll
  // instead of growing the list being walked.
  Call(std::exchange(unconfigured_, {}), false);
  if (!probing_) return;
  std::optional<bool> result;
  {
    std::lock_guard lock(mutex_);
    result = std::exchange(result_, std::nullopt);
  }
  if (!result) return;
  // The worker has already stored its answer, so this wait is short. Joining and clearing probing_
  // before the callbacks lets one of them start a new probe.
  worker_.join();
  probing_ = false;
  if (lastAnswer_ != result) {
    if (*result)
      Log::Info("Reachability: services reachable");
    else
      Log::Warning("Reachability: none of {} targets answered", targets_.size());
    lastAnswer_ = result;
  }
  Call(std::exchange(waiting_, {}), *result);
}

bool Reachability::Probe(const std::vector<Target>& targets, int timeoutMs) {
  for (const Target& target : targets) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(target.host.c_str(), target.port.c_str(), &hints, &found) != 0) continue;
    bool reachable = false;
    // The timeout applies to each address: two silent ones at 500 ms take about a second.
    for (addrinfo* a = found; a && !reachable; a = a->ai_next) reachable = ConnectWithin(*a, timeoutMs);
    freeaddrinfo(found);
    if (reachable) return true;
  }
  return false;
}

bool Reachability::HasNetworkInterface() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP)) continue;
    const int family = a->ifa_addr->sa_family;
    found = family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return found;
}

void Reachability::Call(std::vector<Callback> callbacks, bool reachable) {
  for (auto& callback : callbacks) {
    if (!callback) continue;
    try {
      callback(reachable);
    } catch (const std::exception& e) {
      Log::Error("Reachability: callback threw: {}", e.what());
    } catch (...) {
      Log::Error("Reachability: callback threw");
    }
  }
}

}  // namespace engine
