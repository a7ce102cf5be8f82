/*
 * Serialises JSON values with one fixed set of dump options.
 */
#include "platform/storage/JsonText.h"

namespace engine {

std::string JsonText::Dump(const nlohmann::json& value, bool pretty) {
  // An indent of -1 puts everything on one line; false leaves non-ASCII characters unescaped.
  return value.dump(pretty ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
