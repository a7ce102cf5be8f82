/*
 * Exercises atomic file writes two ways: directly, checking content, error text and leftover
 * files, and by killing a forked child in the middle of a write loop. KillMidway runs the loop in
 * the child while the parent waits a random time, kills and reaps it, then reads what is on disk.
 * The direct-write rounds accept any complete generation, and the Prefs rounds check that values
 * saved together are also loaded together.
 */
#include "platform/storage/AtomicFile.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "StorageTestDir.h"
#include "platform/engine/Log.h"
#include "platform/storage/Prefs.h"

using engine::AtomicFile;
using engine::Prefs;

namespace {

class AtomicFileTest : public testing_support::TempDirTest {};

// Large enough that a kill often lands mid-write.
std::string Generation(int n) {
  // The number fixes the whole text, so a reader can rebuild it: 27 gives "gen 27 ", 200,000
  // letters 'b' (27 % 26 = 1) and " end".
  return "gen " + std::to_string(n) + " " + std::string(200'000, char('a' + n % 26)) + " end";
}

// Takes the number between offset 4 and the next space, rebuilds that generation and compares
// everything. In "gen 27 bbb..." the space is at 6, so two characters are parsed. A cut or mixed
// text fails the comparison.
bool IsSomeGeneration(const std::string& text) {
  const size_t space = text.find(' ', 4);
  if (!text.starts_with("gen ") || space == std::string::npos) return false;
  return text == Generation(std::stoi(text.substr(4, space - 4)));
}

// Starts a child running `loop` forever, kills it after a random short time, reaps it.
template <class Loop>
void KillMidway(std::mt19937& random, Loop loop) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Affects only the child, which has its own copy of the process memory after the fork.
    engine::Log::SetConsole(false);
    loop();
    // Ends the child without exit handlers or a return into the test runner, which would otherwise
    // run the remaining tests twice.
    _exit(0);
  }
  std::this_thread::sleep_for(
      std::chrono::microseconds(std::uniform_int_distribution<int>(200, 30'000)(random)));
  // SIGKILL cannot be caught, so no destructor or cleanup in the child gets to run.
  kill(child, SIGKILL);
  int status = 0;
  // Reaping also frees the pid; a zombie would still occupy it.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer loop must still be running when killed";
}

}  // namespace

TEST_F(AtomicFileTest, WriteReplacesWholeContentAndLeavesNoTemp) {
  const auto path = PathOf("save.dat");
  ASSERT_TRUE(AtomicFile::Write(path, "first"));
  // The explicit length of 7 keeps the embedded zero byte, where a plain literal would stop after
  // "se".
  ASSERT_TRUE(AtomicFile::Write(path, std::string("se\0cond", 7)));
  EXPECT_EQ(AtomicFile::Read(path), std::string("se\0cond", 7));
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(AtomicFileTest, MissingFileReadsAsNothing) {
  EXPECT_FALSE(AtomicFile::Read(PathOf("none")).has_value());
  EXPECT_FALSE(AtomicFile::Exists(PathOf("none")));
  // Removing a file that is not there counts as success.
  EXPECT_TRUE(AtomicFile::Remove(PathOf("none")));
}

TEST_F(AtomicFileTest, FailedWriteKeepsWhatWasThereAndCleansUp) {
  // A directory in the target's place makes the final rename fail.
  const auto path = PathOf("save.dat");
  std::filesystem::create_directory(path);
  ASSERT_TRUE(AtomicFile::Write(path + "/inner", "kept"));
  std::string error;
  EXPECT_FALSE(AtomicFile::Write(path, "new", &error));
  EXPECT_NE(error.find("rename"), std::string::npos) << error;
  EXPECT_EQ(AtomicFile::Read(path + "/inner"), "kept");
  // FileCount does not descend, so the one entry is the directory itself and "inner" is not
  // counted.
  EXPECT_EQ(FileCount(), 1u) << "the temp file must be removed";
}

TEST_F(AtomicFileTest, WriteIntoMissingFolderFailsWithReason) {
  std::string error;
  EXPECT_FALSE(AtomicFile::Write(PathOf("no/such/dir/file"), "x", &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST_F(AtomicFileTest, TempsOfDeadWritersAreRemovedOnNextWrite) {
  const auto path = PathOf("save.dat");
  // A pid that cannot be alive: above the kernel's limit.
  ASSERT_TRUE(AtomicFile::Write(path + ".tmp.99999999.0", "half"));
  // The sweep is triggered by a write to the target whose name the stale temp starts with.
  ASSERT_TRUE(AtomicFile::Write(path, "whole"));
  EXPECT_FALSE(AtomicFile::Exists(path + ".tmp.99999999.0"));
  EXPECT_EQ(AtomicFile::Read(path), "whole");
}

TEST_F(AtomicFileTest, KilledWriterLeavesOldOrNewContentNeverBroken) {
  const auto path = PathOf("save.dat");
  // Gives the first round valid content even if the child dies before finishing one write.
  ASSERT_TRUE(AtomicFile::Write(path, Generation(0)));
  std::mt19937 random(12345);
  for (int round = 0; round < 12; ++round) {
    KillMidway(random, [&] {
      for (int n = 1;; ++n) AtomicFile::Write(path, Generation(n));
    });
    // Every child restarts at 1, so the text may also stem from an earlier round; only its
    // completeness matters.
    const auto text = AtomicFile::Read(path);
    ASSERT_TRUE(text.has_value()) << "round " << round;
    ASSERT_TRUE(IsSomeGeneration(*text)) << "round " << round << ": " << text->substr(0, 40);
  }
  // The next write in this process sweeps the dead children's temps.
  ASSERT_TRUE(AtomicFile::Write(path, Generation(1)));
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(AtomicFileTest, KilledPrefsSaverLeavesLoadableStore) {
  const auto path = PathOf("prefs.json");
  std::mt19937 random(777);
  int loadedRounds = 0;
  for (int round = 0; round < 10; ++round) {
    KillMidway(random, [&] {
      Prefs::Open(path);
      const std::string filler(50'000, 'x');
      for (int n = 0;; ++n) {
        // The pair must change together: a store mixing two saves would break the relation.
        Prefs::SetInt("round", n);
        Prefs::SetString("payload", std::to_string(n) + filler);
        for (int k = 0; k < 20; ++k) Prefs::SetFloat("f" + std::to_string(k), static_cast<float>(n) + 0.5f);
        Prefs::Save();
      }
    });
    // Cleared each round so that the check below sees only messages from this Open.
    engine::Log::ClearRecent();
    Prefs::Open(path);
    EXPECT_FALSE(engine::Log::Contains("broken", engine::LogLevel::Error)) << "round " << round;
    // The key is absent as long as no child has completed a save.
    if (Prefs::HasKey("round")) {
      ++loadedRounds;
      const int n = Prefs::GetInt("round");
      EXPECT_EQ(Prefs::GetString("payload"), std::to_string(n) + std::string(50'000, 'x'));
      EXPECT_EQ(Prefs::GetFloat("f19"), static_cast<float>(n) + 0.5f);
    }
  }
  // Without this the test could pass having compared nothing.
  EXPECT_GT(loadedRounds, 0) << "no round got as far as one save";
  Prefs::Close();
}
