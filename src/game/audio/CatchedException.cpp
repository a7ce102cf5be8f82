/*
 * Builds one line of text from a caught exception and writes it to the error log.
 */
#include "audio/CatchedException.h"

#include <typeinfo>

#include "platform/engine/Log.h"

namespace Lumaroo::Audio {

// typeid on a reference to a polymorphic class gives the thrown type, not std::exception; how its
// name is spelled depends on the compiler.
CatchedException::CatchedException(const std::string& prefix, const std::exception& e)
    : std::runtime_error(prefix + " " + typeid(e).name() + " - " + e.what()),
      stackTrace_(std::string(e.what()) + "\n^^^") {}

void Utils::LogException(const std::exception& e, const std::string& prefix) {
  engine::Log::Error("{}", CatchedException(prefix, e).what());
}

}  // namespace Lumaroo::Audio
