// The end-of-session check of the data folder: every file that would not load is named, missing
// files and files the game itself writes pass.
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "persistence/ProfileCheck.h"

namespace {

class ProfileCheckTest : public ProfileFixture {
 protected:
  void Write(const char* name, const std::string& text) {
    ASSERT_TRUE(engine::AtomicFile::Write(folder_.string() + "/" + name, text));
  }
  std::vector<std::string> Problems() { return ProfileCheck::Problems(folder_.string()); }
};

TEST_F(ProfileCheckTest, PassesAnEmptyFolderAndTheFilesOfAPlayedSession) {
  EXPECT_TRUE(Problems().empty());
  MakeController()->GetSaveData();
  SaveController::SetCoin(40);
  SaveController::Save();
  ASSERT_TRUE(engine::Prefs::Save());
  EXPECT_TRUE(engine::AtomicFile::Exists(SaveController::SavePath()));
  EXPECT_TRUE(Problems().empty());
}

TEST_F(ProfileCheckTest, NamesEachBrokenFileAndLeavesItInPlace) {
  struct Case {
    const char* prefs;  // nullptr: no file
    const char* save;
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {R"({"Coins": {"i": 1})", nullptr, {"prefs.json"}},
      {nullptr, R"({"coin": 3, "unlo)", {"save.dat"}},
      {nullptr, "null", {"save.dat: holds no profile"}},
      {nullptr, R"({"levelSaveData": {"highestLevel": 1e300}})", {"save.dat"}},
      {"[]", "{}", {"prefs.json"}},
      {"{", "[1]", {"prefs.json", "save.dat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefs ? c.prefs : "-") + " / " + (c.save ? c.save : "-"));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    if (c.prefs) Write("prefs.json", c.prefs);
    if (c.save) Write("save.dat", c.save);
    const auto problems = Problems();
    ASSERT_EQ(problems.size(), c.named.size());
    for (size_t i = 0; i < problems.size(); ++i)
      EXPECT_NE(problems[i].find(c.named[i]), std::string::npos) << problems[i];
    // Only looked at: a broken preferences file is not set aside by the check.
    if (c.prefs) EXPECT_TRUE(engine::AtomicFile::Exists(folder_.string() + "/prefs.json"));
  }
}

}  // namespace
