/*
 * Walks the text once, collecting literal characters in a buffer that becomes a span whenever the
 * colour or the line changes. Nested tags live on a colour stack with the base colour at the
 * bottom, and the stack carries on across line breaks. Tag stripping runs the same parser and
 * joins the span texts, so both agree on what counts as a tag.
 */
#include "platform/render/RichText.h"

#include <cctype>
#include <string>

namespace engine {
namespace {

bool NamedColor(std::string_view name, Color& out) {
  struct Named {
    const char* name;
    Color c;
  };
  static const Named kNames[] = {
      {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
      {"green", {0, 1, 0, 1}},     {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.5f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
  for (auto& n : kNames)
    if (name == n.name) {
      out = n.c;
      return true;
    }
  return false;
}

// Reads "<color=VALUE>" at `i`; `len` is the tag length.
bool OpenTag(std::string_view s, size_t i, Color& out, size_t& len) {
  constexpr std::string_view kOpen = "<color=";
  // compare clips to what is left of the text, so a short tail just fails to match.
  if (s.compare(i, kOpen.size(), kOpen) != 0) return false;
  size_t end = s.find('>', i);
  if (end == std::string_view::npos) return false;
  std::string value(s.substr(i + kOpen.size(), end - i - kOpen.size()));
  // The size check stops a lone quote from serving as both opening and closing quote.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  bool ok = value.starts_with('#') ? Color::FromHex(value.c_str(), out) : NamedColor(value, out);
  if (!ok) return false;
  // Counts both brackets: a tag naming red at i = 0 has its '>' at index 10, so len is 11.
  len = end - i + 1;
  return true;
}

}  // namespace

std::vector<RichLine> RichText::Parse(std::string_view s, Color base, bool tags) {
  std::vector<RichLine> lines(1);
  std::vector<Color> stack{base};
  std::string cur;
  auto flush = [&] {
    if (cur.empty()) return;
    auto& spans = lines.back().spans;
    if (!spans.empty() && spans.back().color == stack.back())
      spans.back().text += cur;
    else
      spans.push_back({cur, stack.back()});
    cur.clear();
  };
  constexpr std::string_view kClose = "</color>";
  for (size_t i = 0; i < s.size();) {
    char ch = s[i];
    if (ch == '\n') {
      flush();
      lines.emplace_back();
      ++i;
      continue;
    }
    if (ch == '\r') {
      ++i;
      continue;
    }
    if (tags && ch == '<') {
      Color c;
      size_t len = 0;
      if (OpenTag(s, i, c, len)) {
        // flush colours the buffer from the top of the stack, so it must run before the push or
        // pop.
        flush();
        // The text's own alpha still fades tagged spans.
        c.a *= base.a;
        stack.push_back(c);
        i += len;
        continue;
      }
      // With only the base colour left, a closing tag stays literal text; stack.back() therefore
      // stays valid.
      if (s.compare(i, kClose.size(), kClose) == 0 && stack.size() > 1) {
        flush();
        stack.pop_back();
        i += kClose.size();
        continue;
      }
    }
    cur += ch;
    ++i;
  }
  flush();
  return lines;
}

std::string RichText::StripTags(std::string_view s) {
  std::string out;
  for (size_t li = 0; auto& line : Parse(s, Color::White())) {
    if (li++) out += '\n';
    for (auto& span : line.spans) out += span.text;
  }
  return out;
}

}  // namespace engine
