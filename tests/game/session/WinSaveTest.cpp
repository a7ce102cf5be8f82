#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "SessionFixture.h"
#include "platform/storage/AtomicFile.h"

namespace level_test {
namespace {

class WinSaveTest : public SessionTest, public ::testing::WithParamInterface<bool> {};

// A normal-mode win, with or without the win screen, writes the whole profile file again: the
// session's bookkeeping lands in save.dat at once, not only at the next pause or menu visit.
TEST_P(WinSaveTest, ANormalWinRewritesTheProfileFile) {
  BuildScreen();
  const std::string path = SaveController::SavePath();
  ASSERT_TRUE(std::filesystem::remove(path)) << "the profile file was not created at start-up";
  ASSERT_EQ(SaveController::LoadedSaveData().levelSaveData.lastTotalMap, 5);

  game->Win(GetParam());
  Step();

  std::optional<std::string> text = engine::AtomicFile::Read(path);
  ASSERT_TRUE(text.has_value()) << "the win did not write " << path;
  nlohmann::json file = nlohmann::json::parse(*text);
  EXPECT_EQ(file["levelSaveData"]["lastTotalMap"], 5) << *text;
  EXPECT_EQ(engine::Prefs::GetInt("HIGHEST_LEVEL_V2"), 2);
  EXPECT_EQ(LevelSceneName(), "Level 2");
}

INSTANTIATE_TEST_SUITE_P(WinScreen, WinSaveTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Shown" : "Skipped"); });

}  // namespace
}  // namespace level_test
