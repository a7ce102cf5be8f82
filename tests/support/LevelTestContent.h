#pragma once
// Test content for the level catalogue: a temporary content folder whose build list holds the
// given scene names, each with an empty scene file, so level scenes can be counted and loaded.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace level_test {

class LevelTestContent {
 public:
  LevelTestContent() {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("pinpath-level-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root_ / "scenes");
  }
  ~LevelTestContent() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  LevelTestContent(const LevelTestContent&) = delete;
  LevelTestContent& operator=(const LevelTestContent&) = delete;

  // Writes build.json with these names and an empty scene file for each.
  void WriteBuildList(const std::vector<std::string>& names) {
    std::ofstream build(root_ / "scenes" / "build.json");
    build << "{\"scenes\": [";
    for (size_t i = 0; i < names.size(); ++i) {
      build << (i ? ", " : "") << '"' << names[i] << '"';
      std::ofstream(root_ / "scenes" / (names[i] + ".json")) << "{\"objects\": []}";
    }
    build << "]}";
  }
  // The usual screens followed by `normal` campaign levels, `chase` chase and `turn` challenges.
  static std::vector<std::string> Build(int normal, int chase = 0, int turn = 0) {
    std::vector<std::string> names = {"Loading", "Main Menu", "GUI", "CityBuilder"};
    for (int i = 1; i <= normal; ++i) names.push_back("Level " + std::to_string(i));
    for (int i = 1; i <= chase; ++i) names.push_back("Level Time " + std::to_string(i));
    for (int i = 1; i <= turn; ++i) names.push_back("Level Turn Base " + std::to_string(i));
    return names;
  }
  std::string Root() const { return root_.string(); }
  std::string DataDir() const { return (root_ / "data").string(); }

 private:
  std::filesystem::path root_;
};

}  // namespace level_test
