/*
 * Checks how the data folder is chosen: an explicitly set folder first, then an absolute
 * XDG_DATA_HOME, then a path below HOME. The fixture points HOME at a temporary folder and
 * restores both variables afterwards, because environment and DataFolder are state shared by the
 * whole process.
 */
#include "platform/storage/DataFolder.h"

#include <filesystem>

#include "StorageTestDir.h"

using engine::DataFolder;

namespace {

class DataFolderTest : public testing_support::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    hadXdg_ = xdg != nullptr;
    // Copied into a string because a later setenv may invalidate the pointer from getenv.
    if (xdg) oldXdg_ = xdg;
    const char* home = std::getenv("HOME");
    if (home) oldHome_ = home;
    setenv("HOME", dir_.c_str(), 1);  // the fallback must not touch the real home
  }
  void TearDown() override {
    // An unset variable differs from an empty one, hence the separate flag.
    if (hadXdg_)
      setenv("XDG_DATA_HOME", oldXdg_.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    setenv("HOME", oldHome_.c_str(), 1);
    DataFolder::Set("");
    TempDirTest::TearDown();
  }
  bool hadXdg_ = false;
  std::string oldXdg_;
  std::string oldHome_;
};

}  // namespace

TEST_F(DataFolderTest, DefaultsToXdgDataHomeAndCreatesIt) {
  setenv("XDG_DATA_HOME", dir_.c_str(), 1);
  DataFolder::Set("");
  EXPECT_EQ(DataFolder::Path(), dir_ + "/pinpath");
  EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/pinpath"));
  EXPECT_EQ(DataFolder::File("save.dat"), dir_ + "/pinpath/save.dat");
}

TEST_F(DataFolderTest, RelativeXdgValueIsIgnored) {
  setenv("XDG_DATA_HOME", "relative/dir", 1);
  DataFolder::Set("");
  EXPECT_EQ(DataFolder::Path(), dir_ + "/.local/share/pinpath");
}

TEST_F(DataFolderTest, CommandLineFolderWins) {
  setenv("XDG_DATA_HOME", dir_.c_str(), 1);
  // Two missing levels are created at once, and no "pinpath" is appended to an explicit folder.
  DataFolder::Set(dir_ + "/custom/deep");
  EXPECT_EQ(DataFolder::File("prefs.json"), dir_ + "/custom/deep/prefs.json");
  EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/custom/deep"));
}
