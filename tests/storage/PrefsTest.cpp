/*
 * Checks the preference store through its whole cycle: open, set, save, reopen. The store is
 * static, so the fixture closes it before and after each test and clears the log that many tests
 * search. Damage is covered at two levels: an unreadable file is set aside and the store starts
 * empty, while a bad entry in a readable file is dropped or clamped and the rest stays. In both
 * cases the original text is kept under a ".broken" name.
 */
#include "platform/storage/Prefs.h"

#include <cmath>
#include <filesystem>

#include "StorageTestDir.h"
#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"

using engine::AtomicFile;
using engine::Log;
using engine::LogLevel;
using engine::Prefs;

namespace {

class PrefsTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    Log::SetConsole(false);
    Log::ClearRecent();
    Prefs::Close();
    path_ = PathOf("prefs.json");
  }
  void TearDown() override {
    // Closed while the folder still exists, and before the next test can see this one's values.
    Prefs::Close();
    TempDirTest::TearDown();
  }
  std::string path_;
};

}  // namespace

TEST_F(PrefsTest, ValuesOfEachTypeSurviveSaveAndReopen) {
  Prefs::Open(path_);
  // Written as a subtraction because 2147483648 alone does not fit an int.
  Prefs::SetInt("COIN_V2", -2147483647 - 1);
  Prefs::SetInt("HIGHEST_LEVEL_V2", 2147483647);
  Prefs::SetFloat("volumeFX", 0.1f);
  // JSON has no number for NaN or infinity, so the store needs its own form for them.
  Prefs::SetFloat("nan", NAN);
  Prefs::SetFloat("inf", -INFINITY);
  Prefs::SetString("save_data", "{\"coin\":5}\n\"quoted\" \xC3\xA9");
  Prefs::SetString("empty", "");
  ASSERT_TRUE(Prefs::Save());
  // Closing makes the reads below come from the file and not from memory.
  Prefs::Close();

  Prefs::Open(path_);
  EXPECT_EQ(Prefs::GetInt("COIN_V2"), -2147483647 - 1);
  EXPECT_EQ(Prefs::GetInt("HIGHEST_LEVEL_V2"), 2147483647);
  EXPECT_EQ(Prefs::GetFloat("volumeFX"), 0.1f);
  EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan")));
  EXPECT_EQ(Prefs::GetFloat("inf"), -INFINITY);
  EXPECT_EQ(Prefs::GetString("save_data"), "{\"coin\":5}\n\"quoted\" \xC3\xA9");
  EXPECT_TRUE(Prefs::HasKey("empty"));
  // Loading values does not count as a change.
  EXPECT_FALSE(Prefs::IsDirty());
}

TEST_F(PrefsTest, MissingKeysAndOtherTypesGiveTheDefault) {
  // No file is opened here, so the store also has to work purely in memory.
  Prefs::SetInt("i", 3);
  Prefs::SetString("s", "text");
  EXPECT_EQ(Prefs::GetInt("missing", 42), 42);
  // Types are strict: an int is not converted, so 3 read as a float gives the default 1.5.
  EXPECT_EQ(Prefs::GetFloat("i", 1.5f), 1.5f);
  EXPECT_EQ(Prefs::GetInt("s", -1), -1);
  EXPECT_EQ(Prefs::GetString("i", "def"), "def");
  Prefs::SetFloat("i", 2.5f);  // replaces the int
  EXPECT_EQ(Prefs::GetFloat("i"), 2.5f);
  EXPECT_EQ(Prefs::GetInt("i", 9), 9);
}

TEST_F(PrefsTest, DeleteAndDirtyTracking) {
  Prefs::Open(path_);
  EXPECT_FALSE(Prefs::IsDirty());
  Prefs::SetInt("FREE_HINT", 1);
  EXPECT_TRUE(Prefs::IsDirty());
  ASSERT_TRUE(Prefs::Save());
  Prefs::SetInt("FREE_HINT", 1);
  EXPECT_FALSE(Prefs::IsDirty()) << "the same value is no change";
  Prefs::DeleteKey("FREE_HINT");
  EXPECT_FALSE(Prefs::HasKey("FREE_HINT"));
  EXPECT_TRUE(Prefs::IsDirty());
  ASSERT_TRUE(Prefs::Save());
  Prefs::Open(path_);
  EXPECT_FALSE(Prefs::HasKey("FREE_HINT"));
}

TEST_F(PrefsTest, UnsavedChangesAreNotOnDisk) {
  Prefs::Open(path_);
  Prefs::SetInt("a", 1);
  ASSERT_TRUE(Prefs::Save());
  Prefs::SetInt("b", 2);  // no flush, like a write the game does not save at once
  // Reopening replaces the values in memory with those on disk and logs what was lost.
  Prefs::Open(path_);
  EXPECT_TRUE(Prefs::HasKey("a"));
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_TRUE(Log::Contains("unsaved changes", LogLevel::Warning));
}

TEST_F(PrefsTest, FailedSaveStaysDirtyAndRetries) {
  const auto path = PathOf("later/prefs.json");  // the folder does not exist yet
  Prefs::Open(path);
  Prefs::SetInt("a", 1);
  EXPECT_FALSE(Prefs::Save());
  // The dirty flag may only be cleared by a save that succeeded; otherwise the retry below would
  // have nothing to write.
  EXPECT_TRUE(Prefs::IsDirty());
  EXPECT_TRUE(Log::Contains("cannot save", LogLevel::Error));
  std::filesystem::create_directory(PathOf("later"));
  EXPECT_TRUE(Prefs::Save());
  Prefs::Open(path);
  EXPECT_EQ(Prefs::GetInt("a"), 1);
}

// The name becomes part of the test name, so it may hold only letters, digits and underscores.
struct BrokenCase {
  const char* name;
  std::string content;
};

class PrefsBrokenFileTest : public PrefsTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(PrefsBrokenFileTest, StartsEmptyAndKeepsTheFileAside) {
  ASSERT_TRUE(AtomicFile::Write(path_, GetParam().content));
  Prefs::Open(path_);
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_TRUE(Log::Contains("is broken", LogLevel::Error));
  // The bytes must be unchanged, and the original path is free again afterwards.
  EXPECT_EQ(AtomicFile::Read(path_ + ".broken"), GetParam().content);
  EXPECT_FALSE(AtomicFile::Exists(path_));
  // The store works on: the next save writes a good file.
  Prefs::SetInt("a", 7);
  ASSERT_TRUE(Prefs::Save());
  Prefs::Open(path_);
  EXPECT_EQ(Prefs::GetInt("a"), 7);
}

// An existing file of zero bytes counts as broken, and so does valid JSON whose root is not an
// object. The binary case passes its length because the first byte is zero.
INSTANTIATE_TEST_SUITE_P(Files, PrefsBrokenFileTest,
                         ::testing::Values(BrokenCase{"Truncated",
                                                      "{\n  \"a\": {\"i\": 1},\n  \"b\": {\"s\": \"ha"},
                                           BrokenCase{"Empty", ""}, BrokenCase{"NotAnObject", "[1,2]"},
                                           BrokenCase{"Binary", std::string("\x00\xff\xfe", 3)}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EntryCase {
  const char* name;
  std::string entry;  // the value of key "a"
  bool kept;
  // Compared through GetInt, so the kept float row expects 0, the result for a key of another
  // type.
  int clampedTo;  // for kept ints
  const char* logged;
};

class PrefsBrokenEntryTest : public PrefsTest, public ::testing::WithParamInterface<EntryCase> {};

// One bad entry costs neither its neighbours nor the original text.
TEST_P(PrefsBrokenEntryTest, KeepsTheOtherEntriesAndACopyOfTheFile) {
  // The bad entry sits between two good ones, so a loader that stops at it would lose "z".
  const std::string content =
      "{\"HIGHEST_LEVEL_V2\": {\"i\": 37}, \"a\": " + GetParam().entry + ", \"z\": {\"s\": \"x\"}}";
  ASSERT_TRUE(AtomicFile::Write(path_, content));
  Prefs::Open(path_);
  EXPECT_EQ(Prefs::GetInt("HIGHEST_LEVEL_V2"), 37);
  EXPECT_EQ(Prefs::GetString("z"), "x");
  EXPECT_EQ(Prefs::HasKey("a"), GetParam().kept);
  if (GetParam().kept) {
    EXPECT_EQ(Prefs::GetInt("a"), GetParam().clampedTo);
  }
  EXPECT_TRUE(Log::Contains(GetParam().logged, LogLevel::Error));
  // Here the file is copied, since its good entries remain in use.
  EXPECT_EQ(AtomicFile::Read(path_ + ".broken"), content);
  ASSERT_TRUE(Prefs::Save());
  Prefs::Open(path_);
  EXPECT_EQ(Prefs::GetInt("HIGHEST_LEVEL_V2"), 37);
  // The save wrote a repaired file, so the second Open finds nothing wrong and makes no further
  // copy.
  EXPECT_FALSE(AtomicFile::Exists(path_ + ".broken.1"));
}

// 2147483648 is one above the int maximum and is clamped to it, while 1.5 is dropped, not rounded.
// An entry must hold exactly one known type tag with a matching value.
INSTANTIATE_TEST_SUITE_P(
    Entries, PrefsBrokenEntryTest,
    ::testing::Values(
        EntryCase{"UntypedValue", "1", false, 0, "key \"a\" holds 1; dropped"},
        EntryCase{"IntOverRange", "{\"i\": 2147483648}", true, 2147483647, "clamped to 2147483647"},
        EntryCase{"IntUnderRange", "{\"i\": -3000000000}", true, -2147483647 - 1, "clamped to -2147483648"},
        EntryCase{"FractionalInt", "{\"i\": 1.5}", false, 0, "dropped"},
        EntryCase{"FloatOutOfRange", "{\"f\": 1e300}", true, 0, "outside the float range"},
        EntryCase{"UnknownTag", "{\"x\": 1}", false, 0, "dropped"},
        EntryCase{"TwoTags", "{\"i\": 1, \"s\": \"x\"}", false, 0, "dropped"},
        EntryCase{"NestedString", "{\"s\": [[[[1]]]]}", false, 0, "dropped"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, SecondBrokenFileGetsNumberedName) {
  ASSERT_TRUE(AtomicFile::Write(path_, "junk1"));
  Prefs::Open(path_);
  // The first Open moved the file away, so this creates it anew.
  ASSERT_TRUE(AtomicFile::Write(path_, "junk2"));
  Prefs::Open(path_);
  EXPECT_EQ(AtomicFile::Read(path_ + ".broken"), "junk1");
  // A taken ".broken" name is never overwritten; the next copy gets a number.
  EXPECT_EQ(AtomicFile::Read(path_ + ".broken.1"), "junk2");
}
