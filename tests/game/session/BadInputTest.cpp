// Bad input from disk, one row per case: a stored profile, preference file, level file or log
// file that is broken, hostile or out of range. Each row gets a clear error line or the stored
// fallback, the game goes on, and what the files held otherwise is kept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "LevelTestContent.h"
#include "config/GameConfig.h"
#include "framework/EventSystemServiceStatic.h"
#include "persistence/SaveController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "session/LevelController.h"

namespace {

using engine::Log;
using level_test::LevelTestContent;

// Number of levels in the generated build list. Rows expect a stored index past it to be read as
// 31, one after the last.
constexpr int kLevels = 30;
// A marker, not real content: a file with this text is created as a named pipe instead of a
// regular file.
constexpr const char* kFifo = "<fifo>";
// The highest level number the game stores. Larger values are clamped to it, and a win at this
// number must leave it unchanged.
constexpr int kMax = SaveController::kMaxLevelNumber;

// Declared ahead because BadInput::check takes the fixture by reference, while the fixture in turn
// needs the complete BadInput as its parameter type.
class BadInputTest;

// What a row does with its files.
enum class Action {
  Session,    // start the game over the data folder and win the first level
  LoadLevel,  // load scene "Level 1"
  OpenLog,    // open data/pinpath.log and write a line
};

// One row of the table: the files to plant, the action that reads them, the log text to look for
// and the check to run afterwards. An empty logged text means that no line is demanded.
struct BadInput {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // path under the temp root, content
  Action action;
  const char* logged;                        // a line of the log holds this
  std::function<void(BadInputTest&)> check;  // the fallback and that nothing else was lost
};

// Reads in binary so that checks compare the exact bytes. A file that cannot be opened gives an
// empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Walks the text one character at a time, taking the length from the lead byte and then testing
// the bytes that follow. For C3 A9, C3 >> 5 is 6, so the length is 2, and A9 & C0 is 80, so it
// passes. FF matches no lead pattern, gets length 0 and fails.
bool IsValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Also refuses a character cut off at the end of the text, which keeps the loop below from
    // reading past it.
    if (len == 0 || i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

// Gives each row a content root of its own, holding the scenes, the prefabs and the data folder.
// The helpers are public because the checks in the table are lambdas and free functions outside
// the class.
class BadInputTest : public testing_support::EngineTest, public ::testing::WithParamInterface<BadInput> {
 public:
  // Content is written in the constructor, so it is on disk before SetUp starts the engine. The
  // Box prefab is there for the row that overrides one of its fields.
  BadInputTest() {
    content_.WriteBuildList(LevelTestContent::Build(kLevels));
    std::filesystem::create_directories(Path("data"));
    std::filesystem::create_directories(Path("prefabs"));
    std::ofstream(Path("prefabs/Box.json")) << R"({"objects": [{"name": "Box"}]})";
  }
  std::string ContentRoot() const override { return content_.Root(); }

  // Profile, preferences, events and game mode are static and would carry over from the previous
  // row, so they are cleared before the engine starts. The preferences stay closed here, since the
  // row's files are not written yet.
  void SetUp() override {
    EventSystemServiceStatic::Clear();
    SaveController::UnloadProfile();
    engine::Prefs::Close();
    engine::DataFolder::Set(Path("data"));
    LevelController::gameMode = GameMode::Normal;
    EngineTest::SetUp();
  }
  // The log is closed as well, because a row may have opened it inside this row's data folder.
  void TearDown() override {
    EngineTest::TearDown();
    Log::CloseFile();
    EventSystemServiceStatic::Clear();
    SaveController::UnloadProfile();
    engine::Prefs::Close();
    engine::DataFolder::Set("");
  }

  std::string Path(const std::string& relative) const { return content_.Root() + "/" + relative; }
  // Parses the file anew on each call, so a check sees what was really saved and not the copy in
  // memory. A missing or broken file makes the parse throw.
  nlohmann::json Profile() { return nlohmann::json::parse(Slurp(Path("data/save.dat"))); }
  void Frames(int n = 1) { Step(n); }
  // Makes no assertion about success, since most rows that use it expect the level to be refused.
  void LoadLevel(const std::string& name) {
    engine_->Scenes().LoadScene(name, engine::LoadSceneMode::Additive);
    Step();
  }
  bool LevelLoaded(const std::string& name) {
    for (engine::Scene* s : engine_->Scenes().LoadedScenes())
      if (s->Name() == name) return true;
    return false;
  }

  // Runs a whole short session: open the preferences, create the save, config and level
  // controllers, then win one level. With a stored level of 12, firstMap is 12 and the highest
  // level ends at 13.
  void StartAndWin() {
    engine::Prefs::Open(engine::DataFolder::File("prefs.json"));
    Make("Save")->AddComponent<SaveController>();
    Make("Config")->AddComponent<GameConfig>();
    controller = Make("Levels")->AddComponent<LevelController>();
    // Lets the new components start, so that currentMap holds the level chosen from the stored
    // progress.
    Step();
    // Noted before the win, which moves currentMap on.
    firstMap = controller->currentMap;
    controller->PrepareNextLevel();
    controller->UpdateCurrentMap();
    controller->NextLevel();
    Step();
  }

  LevelController* controller = nullptr;
  int firstMap = 0;
  LevelTestContent content_;
};

// A profile in save.dat with the given level mirror and a skin that must survive.
std::string ProfileText(int highestLevel, int highestMap, const std::string& extra = "") {
  // The extra text goes in front of another field, so it must be complete JSON members ending with
  // a comma.
  return R"({"currentSkin": "Ninja", "unlockedSkins": ["Basic", "Ninja"], )" + extra +
         R"("levelSaveData": {"highestLevel": )" + std::to_string(highestLevel) + R"(, "highestMap": )" +
         std::to_string(highestMap) + "}}";
}

// Each entry maps a key to an object naming its type, such as {"i": 120} for an integer or {"s":
// "12"} for a text.
std::string PrefsText(const std::string& entries) { return "{" + entries + "}"; }

// Looks in memory and in the file, because a fallback could keep the skin for this run and still
// lose it on saving. It fits only rows whose profile came from ProfileText.
void ExpectSkinKept(BadInputTest& t) {
  EXPECT_EQ(SaveController::LoadedSaveData().currentSkin, "Ninja");
  EXPECT_EQ(t.Profile()["currentSkin"], "Ninja");
}

// Scene "Level 1" with one object; `object` is its JSON.
std::string Level(const std::string& object) { return "{\"objects\": [" + object + "]}"; }

// Refusal is all or nothing: the scene must not be listed as loaded, and no object made while
// reading it may stay behind.
void ExpectLevelRefused(BadInputTest& t) {
  EXPECT_FALSE(t.LevelLoaded("Level 1"));
  for (const char* leftover : {"Stone", "Box"})
    EXPECT_EQ(engine::GameObject::Find(leftover), nullptr) << leftover;
  // The game goes on: the next level loads.
  t.LoadLevel("Level 2");
  EXPECT_TRUE(t.LevelLoaded("Level 2"));
}

// Starts with a comma and leaves the object open, so it fits after a "transform" member and the
// caller adds the closing brace.
const char* kBody =
    R"(, "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5}])";

// Rows that plant both files show which source wins: a usable preference goes before the profile,
// and the profile steps in when the preference is missing, unreadable or of the wrong type.
const std::vector<BadInput> kRows = {
    // Stored level numbers and content indices.
    {"LevelNumberAtIntMaxInPrefs",
     {{"data/prefs.json", PrefsText(R"("HIGHEST_LEVEL_V2": {"i": 2147483647}, "COIN_V2": {"i": 120})")}},
     Action::Session,
     "HIGHEST_LEVEL_V2 = 2147483647 is out of range",
     [](BadInputTest& t) {
       EXPECT_EQ(SaveController::highestLevel, kMax);  // no wrap past the top after the win
       // The level being played has to stay at the limit too, not only the stored number.
       EXPECT_EQ(t.controller->CurrentLevel(), kMax);
       EXPECT_EQ(SaveController::coin, 120);
       EXPECT_EQ(t.Profile()["levelSaveData"]["highestLevel"], kMax);
     }},
    {"ContentIndexAtIntMaxInPrefs",
     {{"data/prefs.json", PrefsText(R"("HIGHEST_LEVEL_V2": {"i": 5}, "HIGHEST_MAP": {"i": 2147483647})")}},
     Action::Session,
     "stored content index 1000000 is past the 30 levels; read as 31",
     [](BadInputTest& t) {
       // The stored level 5 is still valid, so it decides the map to play; the broken content
       // index does not.
       EXPECT_EQ(t.firstMap, 5);
       EXPECT_EQ(t.controller->CurrentLevel(), 6);
       EXPECT_TRUE(t.LevelLoaded("Level 6"));
       EXPECT_GT(SaveController::highestMap, 0);
       // The index is read as 31 and a win may add one, which gives the upper bound of 32.
       EXPECT_LE(SaveController::highestMap, kLevels + 2);
     }},
    {"LevelNumberAtIntMaxInSaveFile",
     {{"data/save.dat", ProfileText(INT_MAX, INT_MAX)}},
     Action::Session,
     "HIGHEST_LEVEL_V2 = 2147483647 is out of range",
     [](BadInputTest& t) {
       // There is no preference file here, so the numbers come from the profile and go through the
       // same range check.
       EXPECT_EQ(SaveController::highestLevel, kMax);
       EXPECT_EQ(SaveController::highestMap, kLevels + 1);
       ExpectSkinKept(t);
     }},
    {"OldLevelKeyAtIntMax",
     {{"data/prefs.json", PrefsText(R"("highestLevel": {"i": 2147483647}, "COIN_V2": {"i": 7})")}},
     Action::Session,
     "is out of range",
     [](BadInputTest& t) {
       // The value sits under the older key, and it must be clamped on its way to the current one
       // as well.
       EXPECT_EQ(SaveController::highestLevel, kMax);
       EXPECT_EQ(SaveController::coin, 7);
       EXPECT_EQ(t.Profile()["levelSaveData"]["highestLevel"], kMax);
     }},
    {"NegativeLevelNumbers",
     {{"data/prefs.json", PrefsText(R"("HIGHEST_LEVEL_V2": {"i": -5})")},
      {"data/save.dat", ProfileText(3, -3)}},
     Action::Session,
     "HIGHEST_LEVEL_V2 = -5 is out of range; read as 1",
     [](BadInputTest& t) {
       // The preference of -5 is read as 1 and still goes before the profile's 3, so play starts
       // at map 1 and the win makes it 2.
       EXPECT_EQ(t.firstMap, 1);
       EXPECT_EQ(SaveController::highestLevel, 2);
       EXPECT_EQ(SaveController::highestMap, 2);
       ExpectSkinKept(t);
     }},
    // The profile file.
    {"IntegerOutOfRangeInSaveFile",
     {{"data/save.dat",
       ProfileText(4, 4, R"("totalCoinEarned": 3000000000, "boughtSkinCount": -3000000000, )")}},
     Action::Session,
     "profile field totalCoinEarned = 3000000000 is out of range; read as 2147483647",
     [](BadInputTest& t) {
       // 3000000000 does not fit an int and becomes INT_MAX; the negative counterpart becomes
       // INT_MIN. The sound fields next to them survive, and level 4 becomes 5 after the win.
       EXPECT_EQ(SaveController::LoadedSaveData().totalCoinEarned, INT_MAX);
       EXPECT_EQ(SaveController::LoadedSaveData().boughtSkinCount, INT_MIN);
       EXPECT_EQ(SaveController::highestLevel, 5);
       ExpectSkinKept(t);
     }},
    {"SaveFileIsAFifo",
     {{"data/prefs.json", PrefsText(R"("HIGHEST_LEVEL_V2": {"i": 7}, "COIN_V2": {"i": 50})")},
      {"data/save.dat", kFifo}},
     Action::Session,
     "not a regular file",
     [](BadInputTest&) {
       // Opening a named pipe for reading normally blocks until a writer appears, so the game
       // would hang if the file type were not checked first. Progress then comes from the
       // preferences, 7 plus one win.
       EXPECT_EQ(SaveController::highestLevel, 8);
       EXPECT_EQ(SaveController::coin, 50);
     }},
    {"InvalidByteInSaveFileStaysOutOfTheLog",
     {{"data/prefs.json", PrefsText(R"("HIGHEST_LEVEL_V2": {"i": 4})")},
      {"data/save.dat", "{\"currentSkin\": \"Ninja\", \"x\": \xff\xfe}"}},
     Action::Session,
     "\\xFF",
     [](BadInputTest&) {
       EXPECT_EQ(SaveController::highestLevel, 5);
       // The error may quote the broken input, so the raw bytes must appear in escaped form and
       // leave each log line valid UTF-8.
       for (const auto& line : Log::Recent()) EXPECT_TRUE(IsValidUtf8(line.text)) << line.text;
     }},
    // The preference file, with the progress mirror of save.dat as its fallback.
    {"PrefsFileIsAFifo",
     {{"data/prefs.json", kFifo}, {"data/save.dat", ProfileText(9, 9)}},
     Action::Session,
     "not a regular file",
     [](BadInputTest& t) {
       // With the preferences unusable, the level comes from the profile: 9 before the win, 10
       // after it.
       EXPECT_EQ(t.firstMap, 9);
       EXPECT_EQ(SaveController::highestLevel, 10);
       ExpectSkinKept(t);
     }},
    {"UnreadablePrefsFallsBackToTheMirror",
     {{"data/prefs.json", "{\"HIGHEST_LEVEL_V2\": {\"i\": 12},\n \"COIN_V2\": {\"i\": 3"},
      {"data/save.dat", ProfileText(12, 12)}},
     Action::Session,
     "line 2, column 20: not valid JSON",
     [](BadInputTest& t) {
       // The second line ends after 19 characters, in the middle of the object, so the parser
       // reports column 20.
       EXPECT_EQ(t.firstMap, 12);
       EXPECT_EQ(SaveController::highestLevel, 13);
       // The unreadable file is kept byte for byte under another name, so the coins and other
       // entries it held are not lost when new preferences are written.
       EXPECT_EQ(Slurp(t.Path("data/prefs.json.broken")),
                 "{\"HIGHEST_LEVEL_V2\": {\"i\": 12},\n \"COIN_V2\": {\"i\": 3");
     }},
    {"OneOutOfRangePrefsEntry",
     {{"data/prefs.json", PrefsText(R"("HIGHEST_LEVEL_V2": {"i": 12}, "COIN_V2": {"i": 99999999999})")}},
     Action::Session,
     "key \"COIN_V2\": 99999999999 is over the integer range, clamped to 2147483647",
     [](BadInputTest& t) {
       // One bad entry does not spoil the others: the level is read as 12 and the win makes it 13.
       EXPECT_EQ(SaveController::highestLevel, 13);
       EXPECT_EQ(SaveController::coin, INT_MAX);
       // A copy is kept here as well, since clamping alters a value the file held.
       EXPECT_TRUE(engine::AtomicFile::Exists(t.Path("data/prefs.json.broken")));
     }},
    {"ProgressKeyOfTheWrongType",
     {{"data/prefs.json", PrefsText(R"("HIGHEST_LEVEL_V2": {"s": "12"}, "COIN_V2": {"i": 30})")},
      {"data/save.dat", ProfileText(12, 12)}},
     Action::Session,
     "preference HIGHEST_LEVEL_V2 is not an integer; using 12 from the profile",
     [](BadInputTest&) {
       // The text "12" is not converted, although it looks like a number; the 12 comes from the
       // profile. The coins, which have the right type, still come from the preferences.
       EXPECT_EQ(SaveController::highestLevel, 13);
       EXPECT_EQ(SaveController::coin, 30);
     }},
    {"MirrorInSaveFileFollowsEveryWin",
     {{"data/prefs.json", PrefsText(R"("HIGHEST_LEVEL_V2": {"i": 12}, "HIGHEST_MAP": {"i": 12})")},
      {"data/save.dat", ProfileText(3, 3)}},
     Action::Session,
     "",
     [](BadInputTest& t) {
       // The files disagree, 12 against 3, and the preference wins. After the win the profile must
       // hold 13, not 4.
       EXPECT_EQ(t.Profile()["levelSaveData"]["highestLevel"], 13);
       EXPECT_EQ(t.Profile()["levelSaveData"]["highestMap"], 13);
       ExpectSkinKept(t);
     }},
    // Level files.
    {"HugePosition",
     {{"scenes/Level 1.json",
       Level(R"({"name": "Stone", "transform": {"position": [1e39, 0]})" + std::string(kBody) + "}")}},
     Action::LoadLevel,
     "Level 1.json: object 'Stone': field 'transform.position': number out of range",
     ExpectLevelRefused},
    {"HugeScale",
     {{"scenes/Level 1.json",
       Level(R"({"name": "Stone", "transform": {"scale": 1e30})" + std::string(kBody) + "}")}},
     Action::LoadLevel,
     "Level 1.json: object 'Stone': field 'transform.scale': number out of range",
     ExpectLevelRefused},
    {"ScaleOverTheLimit",
     {{"scenes/Level 1.json",
       Level(R"({"name": "Stone", "transform": {"scale": [5000, 1]})" + std::string(kBody) + "}")}},
     Action::LoadLevel,
     "field 'transform.scale': value out of range (at most 1000 either way)",
     ExpectLevelRefused},
    {"HugeRadius",
     {{"scenes/Level 1.json",
       Level(
           R"({"name": "Stone", "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 1e39}]})")}},
     Action::LoadLevel,
     "object 'Stone': field 'CircleCollider2D.radius': number out of range",
     ExpectLevelRefused},
    {"NameNotAText",
     {{"scenes/Level 1.json", Level(R"({"id": 1, "name": 5})")}},
     Action::LoadLevel,
     "object '#1': field 'name': expected a text, got 5",
     ExpectLevelRefused},
    {"PrefabNotAText",
     {{"scenes/Level 1.json", Level(R"({"name": "Stone", "prefab": 5})")}},
     Action::LoadLevel,
     "object 'Stone': field 'prefab': expected a template path, got 5",
     ExpectLevelRefused},
    {"ReferencePathNotAText",
     {{"scenes/Level 1.json",
       Level(
           R"({"id": 1, "name": "Stone", "components": [{"type": "LevelController", "levelText": {"id": 1, "path": 7}}]})")}},
     Action::LoadLevel,
     "field 'LevelController.levelText': a reference's \"path\" must be a text, got 7",
     ExpectLevelRefused},
    {"OverrideNameNotAText",
     {{"scenes/Level 1.json", Level(R"({"prefab": "Box", "overrides": [{"name": 5}]})")}},
     Action::LoadLevel,
     "field 'overrides.name': expected a text, got 5",
     ExpectLevelRefused},
    {"InvalidJson",
     {{"scenes/Level 1.json", "{\"objects\": [\n  {\"name\": \"Stone\",\n   \"tag\": }\n]}"}},
     Action::LoadLevel,
     "Level 1.json:3:11: not valid JSON",
     ExpectLevelRefused},
    {"LargestAcceptedValuesLoadAndRun",
     {{"scenes/Level 1.json",
       Level(
           R"({"name": "Stone", "transform": {"position": [1e5, -1e5], "scale": 1000}, "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 100}]})")}},
     Action::LoadLevel,
     "",
     [](BadInputTest& t) {
       // The counterpart of the refused rows: a scale of 1000 is exactly the limit and must load,
       // so a tighter check would fail here.
       EXPECT_TRUE(t.LevelLoaded("Level 1"));
       // Half a second of frames, so the large body goes through simulation and not just loading.
       t.Frames(30);
       EXPECT_NE(engine::GameObject::Find("Stone"), nullptr);
     }},
    // The log file.
    {"LogFileCannotBeOpened",
     {{"data/pinpath.log/inside", "a folder where the log should be"}},
     Action::OpenLog,
     "cannot open log file",
     [](BadInputTest&) {}},
    {"TornLastLogLine",
     {{"data/pinpath.log", "[2026-12-24 10:00:00.000] [info] cut off mid-li"}},
     Action::OpenLog,
     "",
     [](BadInputTest& t) {
       const std::string text = Slurp(t.Path("data/pinpath.log"));
       // Searching backwards from position 0 can match only at the start. The cut-off line must be
       // kept and closed with a line break, so that the new run does not continue on it.
       EXPECT_EQ(text.rfind("[2026-12-24 10:00:00.000] [info] cut off mid-li\n", 0), 0u) << text;
       EXPECT_NE(text.find("\n["), std::string::npos);
       // The FF byte from the test is expected as the four visible characters \xFF.
       EXPECT_NE(text.find("a new run \\xFF"), std::string::npos) << text;
       EXPECT_TRUE(IsValidUtf8(text));
     }},
};

// Plants the row's files, performs its action, looks for the log line and then runs the row's own
// check. Returning at all is part of the test, since a blocked read or a crash would stop it here.
TEST_P(BadInputTest, GivesAClearErrorOrTheFallbackAndLosesNothing) {
  const BadInput& row = GetParam();
  for (const auto& [path, text] : row.files) {
    // Missing parent folders are created. The row with a file below data/pinpath.log relies on
    // this: the log path itself becomes a folder and cannot be opened as a file.
    std::filesystem::create_directories(std::filesystem::path(Path(path)).parent_path());
    if (text == kFifo)
      ASSERT_EQ(::mkfifo(Path(path).c_str(), 0600), 0);
    else
      std::ofstream(Path(path), std::ios::binary) << text;
  }
  switch (row.action) {
    // Preferences and profile are first read inside StartAndWin, so the planted files are in place
    // in time.
    case Action::Session:
      StartAndWin();
      break;
    case Action::LoadLevel:
      LoadLevel("Level 1");
      break;
    case Action::OpenLog:
      Log::OpenFile(Path("data/pinpath.log"));
      // The invalid byte goes in on purpose, to show that the log escapes it on the way to the
      // file.
      Log::Error("a new run \xff");
      Log::CloseFile();
      break;
  }
  if (*row.logged) {
    bool found = false;
    // Searches all recent lines for a part of the text, so messages before or after the expected
    // one do not matter.
    for (const auto& line : Log::Recent()) found = found || line.text.find(row.logged) != std::string::npos;
    EXPECT_TRUE(found) << "no log line holds: " << row.logged;
  }
  row.check(*this);
}

// Row names become part of the test names, so they must be unique and use only letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Table, BadInputTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
