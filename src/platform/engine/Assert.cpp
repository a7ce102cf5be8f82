/*
 * Sends a failed check to a replaceable handler, and logs and aborts when that handler is empty or
 * returns.
 */
#include "platform/engine/Assert.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/engine/Log.h"

namespace engine {
namespace {
AssertHandler& Handler() {
  static AssertHandler handler;
  return handler;
}
}  // namespace

void SetAssertHandler(AssertHandler handler) { Handler() = std::move(handler); }

void AssertFailed(const char* file, int line, const std::string& message) {
  // A handler can avoid the abort only by not returning, for example by throwing as
  // ThrowOnAssert's does.
  if (Handler()) Handler()(file, line, message);
  Log::Error("assertion failed at {}:{}: {}", file, line, message);
  std::abort();
}

void ThrowOnAssert() {
  SetAssertHandler([](const char*, int, const std::string& message) { throw AssertionError(message); });
}

}  // namespace engine
