#pragma once
// Splits display text into lines of coloured spans: "<color=#RRGGBB>…</color>" (also #RGB,
// #RRGGBBAA and a few colour names, nested) and line breaks. Unknown or broken tags stay as
// literal text so a typo is visible rather than swallowed. Used by Painter's text drawing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct RichSpan {
  std::string text;
  Color color;
  constexpr bool operator==(const RichSpan&) const = default;
};

struct RichLine {
  std::vector<RichSpan> spans;  // may be empty (blank line)
};

class RichText {
 public:
  // Lines of spans; `base` colours untagged text. With tags off only line breaks split.
  static std::vector<RichLine> Parse(std::string_view text, Color base, bool tags = true);
  // The text without tags (line breaks kept).
  static std::string StripTags(std::string_view text);
};

}  // namespace engine
