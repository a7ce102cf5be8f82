/*
 * Turns text or a file into a JSON value, or into an error that says where and why it failed.
 * ReadFile loads the text and passes it to Parse, which checks size, then nesting depth, and only
 * then runs the nlohmann parser, turning its exceptions into the same error form.
 */
#include "platform/engine/JsonReader.h"

#include "platform/engine/TextFile.h"

namespace engine {
namespace {

struct Place {
  int line = 1, column = 1;
};

Place PlaceOf(std::string_view text, size_t offset) {
  Place p;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++p.line;
      p.column = 1;
    } else {
      ++p.column;
    }
  }
  return p;
}

// Offset of the first bracket past the depth limit, counted outside string literals, so a
// hostile nesting never reaches the parser's stack of states.
std::optional<size_t> TooDeepAt(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      // With a limit of 64, the 65th bracket open at once is the one reported.
      if (++depth > maxDepth) return i;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return std::nullopt;
}

// nlohmann's text without its "[json.exception...] parse error at line 1, column 2: " prefix.
std::string ParseMessage(const std::string& what) {
  // Cuts at the first colon and space only, so later ones inside the message survive.
  const size_t colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::string JsonError::Text() const {
  if (file.empty()) {
    if (line <= 0) return message;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
  }
  if (line <= 0) return file + ": " + message;
  return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

JsonResult JsonReader::Parse(std::string_view text, const std::string& name, size_t maxBytes) {
  JsonResult r;
  // The name is set on success as well, so test the value, not the error, to see whether parsing
  // worked.
  r.error.file = name;
  if (text.size() > maxBytes) {
    r.error.message =
        "text of " + std::to_string(text.size()) + " bytes is over the limit of " + std::to_string(maxBytes);
    return r;
  }
  if (const auto at = TooDeepAt(text, kMaxDepth)) {
    const Place p = PlaceOf(text, *at);
    r.error.line = p.line;
    r.error.column = p.column;
    r.error.message = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
    return r;
  }
  try {
    r.value = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // byte is 1-based: the character at which the parser gave up.
    const Place p = PlaceOf(text, e.byte > 0 ? e.byte - 1 : 0);
    r.error.line = p.line;
    r.error.column = p.column;
    r.error.message = "not valid JSON: " + ParseMessage(e.what());
  } catch (const std::exception& e) {
    // Failures other than parse errors carry no position, so the line stays 0 and Text leaves the
    // place out.
    r.error.message = std::string("not valid JSON: ") + e.what();
  }
  return r;
}

JsonResult JsonReader::ReadFile(const std::string& path, size_t maxBytes) {
  std::string error;
  bool missing = false;
  const auto text = TextFile::Read(path, &error, maxBytes, &missing);
  if (!text) {
    JsonResult r;
    r.error.file = path;
    r.error.message = error;
    // Lets a caller tell an absent file from one that exists but could not be read.
    r.error.missing = missing;
    return r;
  }
  return Parse(*text, path, maxBytes);
}

}  // namespace engine
