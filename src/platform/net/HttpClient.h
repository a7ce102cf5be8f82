#pragma once
// HTTP client over libcurl's multi interface. Requests run while the frame loop calls Poll();
// completions are called from Poll() only, so game code always sees answers on the main thread.
// Instance() is the game's client; tests construct their own.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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

 private:
  struct Transfer;

  void Finish(Transfer& transfer, int curlCode);
  void Deliver(std::vector<uint64_t> ids);

  void* multi_ = nullptr;  // CURLM*
  uint64_t nextId_ = 1;
  std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
  std::vector<uint64_t> failedEarly_;
};

}  // namespace engine
