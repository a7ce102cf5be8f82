#include "platform/storage/JsonText.h"

namespace engine {
namespace {

// Nesting depth of the containers in text, counted outside string literals.
int Depth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > deepest) deepest = depth;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string* error,
                                              size_t maxBytes, int maxDepth) {
  auto fail = [&](std::string why) -> std::optional<nlohmann::json> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (text.size() > maxBytes)
    return fail("text of " + std::to_string(text.size()) + " bytes is over the limit of " +
                std::to_string(maxBytes));
  // Checked before parsing so a hostile nesting never reaches the parser's stack of states.
  if (const int depth = Depth(text); depth > maxDepth)
    return fail("nesting depth " + std::to_string(depth) + " is over the limit of " +
                std::to_string(maxDepth));
  try {
    return nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

std::string JsonText::Dump(const nlohmann::json& value, bool pretty) {
  return value.dump(pretty ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
