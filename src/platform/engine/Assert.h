#pragma once
// Programmer-error checks whose message names the fix. The handler is replaceable so tests can
// turn a failed check into an exception they expect.
#include <functional>
#include <stdexcept>
#include <string>

namespace engine {

using AssertHandler = std::function<void(const char* file, int line, const std::string& message)>;

// Default handler logs the message and aborts.
void SetAssertHandler(AssertHandler handler);
[[noreturn]] void AssertFailed(const char* file, int line, const std::string& message);

// Thrown by the handler installed with ThrowOnAssert(); for tests.
struct AssertionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
void ThrowOnAssert();

}  // namespace engine

#define PP_ASSERT(cond, msg)                                      \
  do {                                                            \
    if (!(cond)) ::engine::AssertFailed(__FILE__, __LINE__, msg); \
  } while (0)
