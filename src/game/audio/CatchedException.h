#pragma once
// A caught exception re-described with a prefix, so a log line says where it was caught; Utils
// logs one. The sound library catches what completion and stop callbacks throw.
#include <exception>
#include <stdexcept>
#include <string>

namespace Lumaroo::Audio {

class CatchedException : public std::runtime_error {
 public:
  // Message: prefix + " " + the exception's type name + " - " + its message.
  CatchedException(const std::string& prefix, const std::exception& e);
  // The inner exception's message followed by a line break and "^^^" (C++ keeps no stack trace).
  const std::string& StackTrace() const { return stackTrace_; }

 private:
  std::string stackTrace_;
};

class Utils {
 public:
  static void LogException(const std::exception& e, const std::string& prefix);
};

}  // namespace Lumaroo::Audio
