#pragma once
// HTTP client over libcurl's multi interface (the library is opened by the first request). Requests run while
// the frame loop calls Poll(); completions are called from Poll() only, so game code always sees answers on
// the main thread. Instance() is the game's client, polled by HttpSystem each frame; tests construct their
// own. Logs never carry credentials: addresses lose user info and query, secret headers are redacted.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace engine {

class HttpClient {
 public:
  using Completion = std::function<void(const HttpResponse&)>;

  static HttpClient& Instance();

  HttpClient();
  ~HttpClient();  // drops unfinished requests without calling their completions
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Queues the request; returns its id (never 0). A request that cannot even start (bad address,
  // bad header) still completes with ok = false, from the next Poll().
  uint64_t Send(HttpRequest request, Completion done);
  // Forgets a request; its completion is never called. False when the id is not pending.
  bool Cancel(uint64_t id);
  // Moves transfers on without blocking, then calls the completions of finished ones.
  void Poll();
  // Requests whose completion has not been called yet.
  size_t Pending() const { return transfers_.size(); }
  // Debug lines for each request and answer: headers (secret ones redacted) and body sizes.
  void SetDebugLogging(bool on) { isDebugLogging_ = on; }
  bool IsDebugLogging() const { return isDebugLogging_; }

  // The header as it may appear in a log: "Name: value", or "Name: [redacted]" for credentials.
  static std::string LoggableHeader(std::string_view name, std::string_view value);
  // The address without user:password@, query or fragment.
  static std::string LoggableUrl(std::string_view url);

 private:
  struct Transfer;

  // Opens libcurl and the multi handle on first use; why it could not, or empty.
  std::string Start();
  void Finish(Transfer& transfer, int curlCode);
  void Deliver(std::vector<uint64_t> ids);

  void* multi_ = nullptr;  // CURLM*
  uint64_t nextId_ = 1;
  std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
  std::vector<uint64_t> failedEarly_;
  bool isDebugLogging_ = false;
  std::string unavailable_;  // set once opening libcurl failed
};

}  // namespace engine
