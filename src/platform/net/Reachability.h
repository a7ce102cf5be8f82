#pragma once
// Answers "can we reach our services?" by a TCP connect to configured host:port targets. The
// connects run on a worker thread; answers are handed over in Poll() on the main thread. With
// no targets (the default, so nothing leaves the machine) every check answers false.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Reachability {
 public:
  using Callback = std::function<void(bool reachable)>;

  static Reachability& Instance();

  Reachability() = default;
  ~Reachability();  // waits for a probe in flight; its callbacks are dropped
  Reachability(const Reachability&) = delete;
  Reachability& operator=(const Reachability&) = delete;

  // Entries "host:port" ("[::1]:8080" for IPv6); bad ones are logged and left out.
  void SetTargets(const std::vector<std::string>& targets);
  bool IsConfigured() const { return !targets_.empty(); }
  // Per connect attempt, milliseconds.
  void SetTimeoutMs(int ms) { timeoutMs_ = ms > 0 ? ms : 1; }

  // Reachable when any target accepts a connection. Answered from a later Poll(); checks made
  // while a probe runs share its answer.
  void Check(Callback done);
  void Poll();

  // The device-level question "is there any network at all": an interface other than loopback
  // is up and has an address. Sends nothing.
  static bool HasNetworkInterface();

 private:
  struct Target {
    std::string host;
    std::string port;
  };

  static bool Probe(const std::vector<Target>& targets, int timeoutMs);
  static void Call(std::vector<Callback> callbacks, bool reachable);

  std::vector<Target> targets_;
  int timeoutMs_ = 1500;
  std::vector<Callback> unconfigured_;
  std::vector<Callback> waiting_;
  std::thread worker_;
  bool probing_ = false;
  std::optional<bool> lastAnswer_;
  std::mutex mutex_;
  std::optional<bool> result_;  // written by the worker under mutex_
};

}  // namespace engine
