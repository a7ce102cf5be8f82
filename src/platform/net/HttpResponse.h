#pragma once
// The answer to an HttpRequest as handed to its completion on the main thread. `ok` says only
// that the transfer worked; an HTTP error status still arrives with ok = true.
#include <string>

#include "platform/net/HttpRequest.h"

namespace engine {

struct HttpResponse {
  bool ok = false;
  long status = 0;
  std::string body;
  HttpHeaders headers;  // of the last response, names as sent by the server
  std::string error;    // set when ok is false
};

}  // namespace engine
