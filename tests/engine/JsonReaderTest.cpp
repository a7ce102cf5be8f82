/*
 * Feeds the JSON reader texts and files at and just past its limits and compares the exact error
 * wording. Parsing cases sit in a table of text, size limit and expected outcome; the single tests
 * cover integer range, the error form without a file name, and which kinds of path can be read. A
 * result converts to true when a value was read, and otherwise carries an error with its text and
 * a flag for a missing file.
 */
#include "platform/engine/JsonReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

using engine::JsonReader;

namespace {

struct ParseCase {
  const char* name;
  std::string text;
  size_t maxBytes;
  bool accepted;
  const char* error;  // the whole error text when refused
};

class JsonReaderParseTest : public ::testing::TestWithParam<ParseCase> {};

// Nested(3) gives "[[[]]]", which is three levels deep.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

TEST_P(JsonReaderParseTest, RefusesWithFileLineAndColumn) {
  const auto& c = GetParam();
  const auto result = JsonReader::Parse(c.text, "levels/a.json", c.maxBytes);
  EXPECT_EQ(result.value.has_value(), c.accepted) << result.error.Text();
  if (!c.accepted) {
    // Compared only on refusal, so the error field of accepted cases is not looked at.
    EXPECT_EQ(result.error.Text(), c.error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonReaderParseTest,
    ::testing::Values(
        ParseCase{"AtDepthLimit", Nested(JsonReader::kMaxDepth), 1000, true, ""},
        ParseCase{"OverDepthLimit", "{\"a\":\n" + Nested(JsonReader::kMaxDepth), 1000, false,
                  "levels/a.json:2:64: nesting deeper than 64 levels"},
        ParseCase{"BracketsInStringsDoNotCount", "[\"" + std::string(100, '[') + "\\\"[\"]", 1000, true, ""},
        ParseCase{"HostileNesting", Nested(100000), 1 << 20, false,
                  "levels/a.json:1:65: nesting deeper than 64 levels"},
        ParseCase{"AtSizeLimit", "[1,2]", 5, true, ""},
        ParseCase{"OverSizeLimit", "[1,2] ", 5, false,
                  "levels/a.json: text of 6 bytes is over the limit of 5"},
        ParseCase{"MissingValue", "{\n  \"a\": 1,\n  \"b\": }", 100, false,
                  "levels/a.json:3:8: not valid JSON: syntax error while parsing value - unexpected '}'; "
                  "expected '[', '{', or a literal"},
        ParseCase{"TrailingGarbage", "{} x", 100, false,
                  "levels/a.json:1:4: not valid JSON: syntax error while parsing value - invalid literal; "
                  "last read: "
                  "'{} x'; expected end of input"},
        ParseCase{
            "Empty", "", 100, false,
            "levels/a.json:1:1: not valid JSON: syntax error while parsing value - unexpected end of input; "
            "expected '[', '{', or a literal"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonReader, WithoutAFileNameTheErrorNamesLineAndColumn) {
  EXPECT_EQ(JsonReader::Parse("[1,\n2,,]", "").error.Text().substr(0, 32),
            "line 2, column 3: not valid JSON");
}

TEST(JsonReader, SixtyFourBitIntegersRoundTrip) {
  // 4294967296 is the first value past 32 bits, and INT64_MAX cannot be held exactly by a double,
  // so a detour through either type would show.
  for (const int64_t v : {INT64_MIN, int64_t{-1}, int64_t{4294967296}, int64_t{1700000000123}, INT64_MAX}) {
    const auto parsed = JsonReader::Parse(nlohmann::json{{"coin", v}}.dump(), "");
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["coin"].get<int64_t>(), v);
  }
  // The largest unsigned 64-bit value, beyond the signed range, has to survive as well.
  const auto big = JsonReader::Parse("18446744073709551615", "");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->get<uint64_t>(), UINT64_MAX);
}

TEST(JsonReader, ReadsRegularFilesOnlyAndTellsAMissingOne) {
  // The process id keeps test programs running at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("pp-json-reader-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string good = (dir / "good.json").string(), fifo = (dir / "fifo.json").string();
  // The temporary stream closes at the end of this statement, so the content is on disk before it
  // is read.
  std::ofstream(good) << "{\"a\": [1, 2]}";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  const auto read = JsonReader::ReadFile(good);
  ASSERT_TRUE(read) << read.error.Text();
  EXPECT_EQ((*read)["a"][1], 2);
  // A FIFO with no writer would block a plain read forever.
  const auto special = JsonReader::ReadFile(fifo);
  EXPECT_FALSE(special);
  EXPECT_EQ(special.error.Text(), fifo + ": not a regular file");
  // The path exists, so callers can tell an unusable file from an absent one.
  EXPECT_FALSE(special.error.missing);
  EXPECT_FALSE(JsonReader::ReadFile(dir.string()));
  const auto missing = JsonReader::ReadFile((dir / "none.json").string());
  EXPECT_TRUE(missing.error.missing);
  // The file holds 13 bytes, well over the 4 allowed here.
  EXPECT_FALSE(JsonReader::ReadFile(good, 4)) << "over the size limit";
  std::filesystem::remove_all(dir);
}
