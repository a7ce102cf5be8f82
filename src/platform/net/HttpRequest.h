#pragma once
// One HTTP request as the game's services describe it: method, address, headers and a body
// (usually JSON). Plain data; HttpClient copies what it needs when the request is sent.
#include <string>
#include <utility>
#include <vector>

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";
  std::string url{};
  HttpHeaders headers{};
  std::string body{};
  double timeoutSeconds = 10;  // whole transfer; 0 or less means the default
};

}  // namespace engine
