#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "ProfileFixture.h"

namespace {

class ProfileKillTest : public ProfileFixture {
 protected:
  bool HasTempFile() const {
    for (auto& entry : std::filesystem::directory_iterator(folder_))
      if (entry.path().filename() != "save.dat") return true;
    return false;
  }
};

// A child saves a large profile in a loop and is killed at random moments; every reload must
// give a whole profile written by some save, never a torn one.
TEST_F(ProfileKillTest, AProfileWriterKilledAtRandomMomentsLeavesAnOldOrNewProfile) {
  MakeController();
  SaveData& data = SaveController::LoadedSaveData();
  data.trackedEventNames.emplace();
  for (int i = 0; i < 8; ++i) data.trackedEventNames->push_back(std::string(256 * 1024, char('a' + i)));
  SaveController::Save();

  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> delayUs(0, 3000);
  constexpr int kRounds = 10;
  int killedMidWrite = 0;  // rounds that left a temp file: the kill landed inside a write
  for (int round = 1; round <= kRounds; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const int base = round * 1'000'000;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      for (int k = 1;; ++k) {
        data.lastLogReachLevel = base + k;
        (*data.trackedEventNames)[k % data.trackedEventNames->size()][0] = char('A' + k % 26);
        SaveController::Save();
        if (k == 1) {
          char byte = 1;
          if (write(ready[1], &byte, 1) != 1) _exit(2);
          close(ready[1]);
        }
      }
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the writer died before its first save";
    close(ready[0]);
    // Most of a save is serialising; wait until the writer has a temp file open, so the kill
    // lands inside the write most of the time, then a random moment more.
    for (int polls = 0; polls < 20000 && !HasTempFile(); ++polls)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    killedMidWrite += HasTempFile();
    auto text = engine::AtomicFile::Read(SaveController::SavePath());
    ASSERT_TRUE(text.has_value()) << "round " << round;
    std::optional<SaveData> loaded;
    ASSERT_NO_THROW(loaded = SaveData::FromJson(*text)) << "round " << round;
    ASSERT_TRUE(loaded.has_value());
    EXPECT_GT(loaded->lastLogReachLevel, base) << "round " << round;
    EXPECT_EQ(loaded->trackedEventNames->size(), 8u);
    EXPECT_EQ(loaded->trackedEventNames->back().size(), 256u * 1024);
  }

  RecordProperty("killedMidWrite", killedMidWrite);
  // The next save clears the temp files the killed writers left behind.
  SaveController::Save();
  for (auto& entry : std::filesystem::directory_iterator(folder_))
    EXPECT_EQ(entry.path().filename(), "save.dat") << entry.path();
}

}  // namespace
