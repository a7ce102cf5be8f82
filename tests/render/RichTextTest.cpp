/*
 * Checks how marked-up text becomes lines of coloured spans: a table of inputs goes through Parse
 * and each resulting line is compared with the expected spans. Nested colours return to the
 * enclosing colour when a tag closes, while a tag that can't be read stays in the text in the base
 * colour. The later tests cover alpha, parsing with tags switched off, and stripping.
 */
#include "platform/render/RichText.h"

#include <gtest/gtest.h>

namespace engine::test {

namespace {
Color Hex(const char* h) {
  Color c;
  EXPECT_TRUE(Color::FromHex(h, c));
  return c;
}
}  // namespace

struct RichCase {
  const char* text;
  std::vector<std::vector<RichSpan>> lines;
};

TEST(RichTextTest, ParsesColourTagsAndLineBreaks) {
  const Color w = Color::White();
  const RichCase cases[] = {
      {"plain", {{{"plain", w}}}},
      {"<color=#5B6B7F>Turn</color>\n<color=#585065>12</color>",
       {{{"Turn", Hex("#5B6B7F")}}, {{"12", Hex("#585065")}}}},
      {"a<color=#F00>b<color=#00F>c</color>d</color>e",
       {{{"a", w}, {"b", Hex("#F00")}, {"c", Hex("#00F")}, {"d", Hex("#F00")}, {"e", w}}}},
      {"COMING\n SOON!", {{{"COMING", w}}, {{" SOON!", w}}}},
      {"x\n\ny", {{{"x", w}}, {}, {{"y", w}}}},
      {"<color=red>R</color>", {{{"R", Color{1, 0, 0, 1}}}}},
      // Broken or unknown tags stay visible.
      {"<color=#XYZ>q</color>", {{{"<color=#XYZ>q</color>", w}}}},
      {"1 < 2 </color>", {{{"1 < 2 </color>", w}}}},
      {"<b>bold</b>", {{{"<b>bold</b>", w}}}},
  };
  for (const RichCase& c : cases) {
    auto lines = RichText::Parse(c.text, w);
    // An ASSERT, because the loop below indexes c.lines by the parsed line count and would read
    // past its end on a mismatch.
    ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].spans, c.lines[i]) << c.text << " line " << i;
  }
}

TEST(RichTextTest, TagColoursKeepTheTextsFade) {
  auto lines = RichText::Parse("<color=#FF000080>x</color>y", Color{1, 1, 1, 0.5f});
  ASSERT_EQ(lines[0].spans.size(), 2u);
  // Tag alpha times base alpha: 0x80 is 128/255, about 0.502, and 0.502 * 0.5 gives about 0.251.
  EXPECT_NEAR(lines[0].spans[0].color.a, 0.25f, 0.01f);
  EXPECT_NEAR(lines[0].spans[1].color.a, 0.5f, 1e-6f);
}

TEST(RichTextTest, TagsOffKeepsTextAndStripRemovesThem) {
  auto lines = RichText::Parse("<color=#FFF>a</color>", Color::White(), false);
  EXPECT_EQ(lines[0].spans[0].text, "<color=#FFF>a</color>");
  EXPECT_EQ(RichText::StripTags("<color=#5B6B7F>Turn</color>\n<color=#585065>{0}</color>"), "Turn\n{0}");
}

}  // namespace engine::test
