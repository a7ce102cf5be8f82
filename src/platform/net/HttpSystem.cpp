/*
 * Polls HTTP transfers first, so their completions run before that frame's reachability callbacks.
 */
#include "platform/net/HttpSystem.h"

#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"

namespace engine {

void HttpSystem::BeginFrame() {
  HttpClient::Instance().Poll();
  Reachability::Instance().Poll();
}

}  // namespace engine
