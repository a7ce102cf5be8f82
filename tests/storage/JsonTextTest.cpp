/*
 * Checks the JSON wrapper: size and depth limits on parsing, 64-bit integers, and the form of
 * dumped text. The limit table pairs inputs exactly at a limit with inputs one step over it, and
 * refusals must name their reason. The remaining tests pass values through Dump and Parse or
 * compare dumped text literally.
 */
#include "platform/storage/JsonText.h"

#include <gtest/gtest.h>

#include <cstdint>

using engine::JsonText;

namespace {

struct LimitCase {
  const char* name;
  std::string text;
  size_t maxBytes;
  int maxDepth;
  bool accepted;
  const char* reason;  // part of the error when refused
};

class JsonLimitTest : public ::testing::TestWithParam<LimitCase> {};

// Nested(3) is "[[[]]]", valid JSON of depth 3.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

TEST_P(JsonLimitTest, AppliesSizeAndDepthBeforeParsing) {
  const auto& c = GetParam();
  std::string error;
  const auto result = JsonText::Parse(c.text, &error, c.maxBytes, c.maxDepth);
  EXPECT_EQ(result.has_value(), c.accepted) << error;
  // Accepted rows leave the reason empty, as there is no error to search.
  if (!c.accepted) {
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// The 100,000 levels take 200,000 bytes, below the 1,048,576 allowed, so only the depth limit can
// refuse them. In the string case an escaped quote sits among the brackets; a scanner that ended
// the string there would count the rest. A single trailing space turns five bytes into six and
// breaks the size limit.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonLimitTest,
    ::testing::Values(LimitCase{"AtDepthLimit", Nested(3), 100, 3, true, ""},
                      LimitCase{"OverDepthLimit", Nested(4), 100, 3, false, "depth"},
                      LimitCase{"BracketsInStringsDoNotCount", R"(["[[[[\"[[[["])", 100, 1, true, ""},
                      LimitCase{"HostileNesting", Nested(100000), 1 << 20, 64, false, "depth"},
                      LimitCase{"AtSizeLimit", "[1,2]", 5, 64, true, ""},
                      LimitCase{"OverSizeLimit", "[1,2] ", 5, 64, false, "over the limit"},
                      LimitCase{"Malformed", "{\"a\":}", 100, 64, false, "parse error"},
                      LimitCase{"TrailingGarbage", "{} x", 100, 64, false, "parse error"},
                      LimitCase{"Empty", "", 100, 64, false, "parse error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonText, SixtyFourBitIntegersRoundTrip) {
  // Covers both ends of the range and 2^32, the first value whose low 32 bits are all zero again.
  for (const int64_t v : {INT64_MIN, int64_t{-1}, int64_t{4294967296}, int64_t{1700000000123}, INT64_MAX}) {
    const auto parsed = JsonText::Parse(JsonText::Dump(nlohmann::json{{"coin", v}}));
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["coin"].get<int64_t>(), v);
  }
  // This is 2^64 - 1, above INT64_MAX, so it must be held as unsigned.
  const auto big = JsonText::Parse("18446744073709551615");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->get<uint64_t>(), UINT64_MAX);
  // The low 32 bits of a 64-bit value, as old saves are read.
  EXPECT_EQ(static_cast<int32_t>(JsonText::Parse("4294967301")->get<int64_t>()), 5);
}

TEST(JsonText, DumpReplacesInvalidUtf8AndPrettyPrints) {
  // The byte 0xFF never occurs in valid UTF-8, and the JSON library's default dump throws on it.
  const nlohmann::json value = {{"s", std::string("ok\xff")}};
  EXPECT_NO_THROW(JsonText::Dump(value));
  EXPECT_EQ(JsonText::Dump(nlohmann::json{{"a", 1}}, true), "{\n  \"a\": 1\n}");
  // Keys come out sorted, not in insertion order, which keeps the text stable.
  EXPECT_EQ(JsonText::Dump(nlohmann::json{{"b", 1}, {"a", 2}}), R"({"a":2,"b":1})");
}
