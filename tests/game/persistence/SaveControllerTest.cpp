/*
 * Drives SaveController from creation to quit and compares three places that must agree: the
 * static values, the cached SaveData and what is stored in save.dat and Prefs. Creating a
 * controller loads or builds the profile, so each test prepares files and preference keys first
 * and calls MakeController afterwards. UnloadProfile stands for a restart, because the cached
 * profile otherwise outlives the controller. Bus events are gathered in g_events through a probe,
 * and failures are recognised by the analytics lines they leave in the log.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "skins/SkinHelper.h"

using engine::Log;
using engine::LogLevel;
using engine::Prefs;

namespace {

// Shared by all tests in this file, so SetUp empties it; the order of entries is the order in
// which events were raised.
std::vector<std::string> g_events;

// Each handler only records a short tag, which lets a test compare kind, number and order of
// events with one vector.
struct BusProbe {
  void Coin() { g_events.push_back("coin"); }
  void Ticket() { g_events.push_back("ticket"); }
  void ChangeSkin() { g_events.push_back("change_skin"); }
  void UnlockSkin() { g_events.push_back("unlock_skin"); }
};

class SaveControllerTest : public ProfileFixture {
 protected:
  // The base SetUp has to run first because it clears the event bus; listeners added before it
  // would be dropped and g_events would stay empty.
  void SetUp() override {
    ProfileFixture::SetUp();
    g_events.clear();
    EventSystemServiceStatic::AddListener(&probe_, "ON_COIN_CHANGE", &BusProbe::Coin);
    EventSystemServiceStatic::AddListener(&probe_, "OnSkipAdTicketChange", &BusProbe::Ticket);
    EventSystemServiceStatic::AddListener(&probe_, "ON_CHANGE_SKIN", &BusProbe::ChangeSkin);
    EventSystemServiceStatic::AddListener(&probe_, "ON_UNLOCK_SKIN", &BusProbe::UnlockSkin);
  }
  // The bus is handed this member's address. That holds because the base TearDown clears the bus
  // before the fixture object, and the probe with it, is destroyed.
  BusProbe probe_;
};

// Nothing is prepared here, so all expected values are the ones a profile gets when neither a file
// nor a preference key exists. The file is read back at the end although the test never calls
// Save: creating the profile has to write it.
TEST_F(SaveControllerTest, FreshInstallCreatesAMigratedProfileWithTheDefaultSkinAndWritesTheFile) {
  ASSERT_FALSE(engine::AtomicFile::Exists(SaveController::SavePath()));
  SaveController* controller = MakeController();
  EXPECT_EQ(SaveController::Instance(), controller);
  SaveData& data = controller->GetSaveData();

  EXPECT_EQ(data.unlockedSkins, (std::vector<std::string>{"Basic"}));
  EXPECT_EQ(data.currentSkin, "Basic");
  EXPECT_EQ(SkinHelper::GetLastSkin(), "Basic");
  EXPECT_TRUE(SkinHelper::HasUnlockSkin("Basic"));
  // The default skin is unlocked silently and worn with the change announced.
  EXPECT_EQ(g_events, (std::vector<std::string>{"change_skin"}));
  EXPECT_EQ(SaveController::highestLevel, 1);
  EXPECT_EQ(SaveController::highestMap, 1);
  EXPECT_EQ(SaveController::coin, 0);
  EXPECT_EQ(SaveController::highestTimeChaseLevel, 1);
  EXPECT_FALSE(SaveController::HasSkipAdTicket());
  EXPECT_TRUE(SaveController::boughtPackId.empty());
  EXPECT_TRUE(SaveController::turnBaseSaveData.completedLevels.empty());
  EXPECT_EQ(data.lastTotalLevelCount, 124);
  EXPECT_EQ(data.levelSaveData.highestLevel, 1);
  EXPECT_EQ(data.lastLoginDate, engine::DateTime::MinValue());
  // The stored field stays empty while the accessor still answers with defaults, here all three
  // switches on. Code that needs to know whether settings were ever stored must look at the field,
  // not at the accessor.
  EXPECT_FALSE(data.settingData.has_value());
  EXPECT_TRUE(data.GetSettingData().isBgmOn && data.GetSettingData().isSfxOn &&
              data.GetSettingData().isVibrateOn);
  EXPECT_FALSE(data.GetRatingData().rated);

  nlohmann::json file = ReadProfileFile();
  EXPECT_EQ(file["unlockedSkins"], nlohmann::json({"Basic"}));
  EXPECT_EQ(file["currentSkin"], "Basic");
  EXPECT_EQ(file["coin"], 0);
  EXPECT_EQ(file["levelsShowedRecommendSkin"], nlohmann::json::array());
  EXPECT_TRUE(file["trackedEventNames"].is_null());
  EXPECT_TRUE(file["ratingData"].is_null());
  // The minimum date carries no trailing Z, unlike the UTC dates in the other tests.
  EXPECT_EQ(file["lastLoginDate"], "0001-01-01T00:00:00.0000000");
  EXPECT_EQ(file["levelSaveData"]["highestLevel"], 1);
  // Adding or removing a stored field changes this count, so the number has to be updated along
  // with SaveData.
  EXPECT_EQ(file.size(), 20u);  // every stored field, the accessors excluded
}

TEST_F(SaveControllerTest, ProfileRoundTripsThroughTheFileAcrossRuns) {
  SaveData& data = MakeController()->GetSaveData();
  // 2^40 + 5 is 1099511627781, too large for 32 bits, while its low 32 bits are just 5. The file
  // must keep the whole number, and the balance checked at the end shows the narrowed one.
  data.coin = (int64_t{1} << 40) + 5;
  data.isNoAds = true;
  data.unlockedSkins->push_back("Ninja");
  // An empty skin has to come back empty; a reload that put the default "Basic" in its place would
  // fail the check below.
  data.currentSkin = std::nullopt;
  data.trackedEventNames = std::vector<std::string>{"reach_level_10"};
  data.GetShowedSkinProgress() = {"Pirate"};
  data.levelsShowedRecommendSkin = std::vector<int>{4, 9};
  data.totalCoinEarned = 777;
  data.visitedPopupSelectTurnBaseLevel = true;
  data.lastLoginDate = engine::DateTime(2026, 12, 23, 1, 2, 3, engine::DateTimeKind::Utc).AddTicks(4567);
  data.levelSaveData = {.highestLevel = 12, .highestMap = 11, .lastTotalMap = 130, .lastLoopMap = 9};
  // The accessors hand out references into the profile, so assigning through them fills the
  // optional members that a fresh profile leaves empty.
  data.GetRatingData() = {
      .rated = true, .lastIgnoreRateTime = 1'900'000'000'000, .versionRate3Star = "1.2.3"};
  data.GetSettingData().isSfxOn = false;
  data.lastLogReachLevel = 42;
  // Taken before the save, so comparing it with the reloaded profile's text covers all serialised
  // fields at once, including those not checked singly below.
  const std::string written = data.ToJson();
  SaveController::Save();

  // Without this the next controller would go on using the cached profile, and the comparison
  // would never touch the file.
  SaveController::UnloadProfile();  // a new run of the application
  SaveData& loaded = MakeController()->GetSaveData();
  EXPECT_EQ(loaded.ToJson(), written);
  EXPECT_EQ(loaded.lastLoginDate.Kind(), engine::DateTimeKind::Utc);
  EXPECT_EQ(loaded.GetRatingData().versionRate3Star, "1.2.3");
  EXPECT_FALSE(loaded.currentSkin.has_value());
  // No "COIN_V2" yet: the balance comes from the low 32 bits of the file's coin.
  EXPECT_EQ(SaveController::coin, 5);
  EXPECT_EQ(SaveController::highestLevel, 12);
}

TEST_F(SaveControllerTest, ReadingIgnoresUnknownKeysOrderAndKeepsDefaultsOfMissingMembers) {
  auto data = SaveData::FromJson(R"({"lastLogReachLevel": 3, "futureField": {"x": 1},
      "showedSkinProgress": ["A", "B", "A", "C", "B"], "settingData": {"isBgmOn": false}, "coin": 9})");
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->coin, 9);
  EXPECT_EQ(data->lastLogReachLevel, 3);
  // Repeated names collapse to their first occurrence: A, B, A, C, B becomes A, B, C.
  EXPECT_EQ(data->showedSkinProgress, (std::vector<std::string>{"A", "B", "C"}));
  // A partly filled nested object keeps defaults for what it omits: isBgmOn is read as false,
  // while isSfxOn stays true.
  EXPECT_FALSE(data->GetSettingData().isBgmOn);
  EXPECT_TRUE(data->GetSettingData().isSfxOn);
  EXPECT_FALSE(data->unlockedSkins.has_value());
  EXPECT_EQ(data->lastLoginDate, engine::DateTime::MinValue());

  // JSON null and blank text mean "no profile" and give an empty optional, while damaged or
  // mistyped text throws. Callers have to handle both outcomes.
  EXPECT_FALSE(SaveData::FromJson("null").has_value());
  EXPECT_FALSE(SaveData::FromJson("  ").has_value());
  // Two unrelated exception families are involved: cut-off text raises std::runtime_error, a wrong
  // type raises the JSON library's own exception, which does not derive from it. A handler for one
  // does not catch the other.
  EXPECT_THROW(SaveData::FromJson("{\"coin\": "), std::runtime_error);
  EXPECT_THROW(SaveData::FromJson(R"({"coin": "many"})"), nlohmann::json::exception);
  EXPECT_THROW(SaveData::FromJson("[1, 2]"), nlohmann::json::exception);
  // Fractions that do not fit their field are refused, never converted (undefined behaviour);
  // whole numbers beyond a field saturate at its end, as coin sums do.
  for (const char* text : {R"({"lastTotalSkinCount": 1e300})", R"({"coin": -1e19})",
                           R"({"levelsShowedRecommendSkin": [1, 18446744073709551615]})"})
    EXPECT_THROW(SaveData::FromJson(text), nlohmann::json::out_of_range) << text;
  // -2147483649 is one below the smallest 32-bit value, so it is pulled up to -2147483648 instead
  // of wrapping round to a positive number.
  auto saturated = SaveData::FromJson(R"({"settingData": null, "boughtSkinCount": -2147483649})");
  ASSERT_TRUE(saturated.has_value());
  EXPECT_EQ(saturated->boughtSkinCount, INT32_MIN);
  // The exact limits must pass unchanged. -2147483648.0 and 7.0 are parsed as floating point, yet
  // they are whole and in range, so integer fields accept them.
  auto edges = SaveData::FromJson(R"({"coin": -9223372036854775808, "boughtSkinCount": 2147483647,
      "specialSkinProgress": -2147483648.0, "levelsShowedRecommendSkin": [0, 7.0]})");
  ASSERT_TRUE(edges.has_value());
  EXPECT_EQ(edges->coin, INT64_MIN);
  EXPECT_EQ(edges->boughtSkinCount, 2147483647);
  EXPECT_EQ(edges->specialSkinProgress, -2147483647 - 1);
  EXPECT_EQ(edges->levelsShowedRecommendSkin, (std::vector<int>{0, 7}));
}

TEST_F(SaveControllerTest, PreferenceOnlyInstallIsMigratedIntoTheNewProfile) {
  // These keys must be set before MakeController, since migration runs while the controller is
  // being created.
  Prefs::SetInt("highestLevel", 37);
  // The skin list is wrapped in an object with an "Items" array, whereas the level list further
  // down is a bare array; migration has to read both shapes.
  Prefs::SetString("unlockedSkin", R"({"Items": ["Basic", "Ninja"]})");
  Prefs::SetString("lastSkin", "Ninja");
  Prefs::SetInt("skinCount", 14);
  Prefs::SetInt("lastTotalLevel", 150);
  Prefs::SetInt("noads", 1);
  Prefs::SetInt("sessionToShowAdIndex", 3);
  Prefs::SetString("SHOW_RECOMMEND_SKIN_LEVELS", "[5, 15]");

  SaveData& data = MakeController()->GetSaveData();
  EXPECT_EQ(data.levelSaveData.highestLevel, 37);
  EXPECT_EQ(SaveController::highestLevel, 37);
  EXPECT_EQ(data.unlockedSkins, (std::vector<std::string>{"Basic", "Ninja"}));
  EXPECT_EQ(data.currentSkin, "Ninja");
  EXPECT_EQ(data.lastTotalSkinCount, 14);
  EXPECT_EQ(data.lastTotalLevelCount, 150);
  EXPECT_TRUE(data.isNoAds);
  EXPECT_EQ(data.sessionToShowAdIndex, 3);
  EXPECT_EQ(data.levelsShowedRecommendSkin, (std::vector<int>{5, 15}));
  EXPECT_TRUE(g_events.empty());  // migrated skins are not announced

  // Migrated keys are deleted once their values are in the profile. The two checked after this
  // loop are copied as well but stay in Prefs.
  for (const char* gone :
       {"highestLevel", "unlockedSkin", "lastSkin", "skinCount", "lastTotalLevel", "sessionToShowAdIndex"})
    EXPECT_FALSE(Prefs::HasKey(gone)) << gone;
  EXPECT_TRUE(Prefs::HasKey("noads"));
  EXPECT_TRUE(Prefs::HasKey("SHOW_RECOMMEND_SKIN_LEVELS"));
  EXPECT_EQ(ReadProfileFile()["levelSaveData"]["highestLevel"], 37);
}

TEST_F(SaveControllerTest, PreferenceKeysWinOverTheFileAndZeroProgressBecomesOne) {
  // Each file value differs from its preference counterpart, so the results show which source was
  // used. highestMap has no key here, and its 0 is raised to 1.
  WriteProfileFile(R"({"coin": 500, "levelSaveData": {"highestLevel": 8, "highestMap": 0}})");
  Prefs::SetInt("HIGHEST_LEVEL_V2", 20);
  // The key wins even when its value is unusable: -4 becomes 0, and the file's 500 is not taken as
  // a substitute.
  Prefs::SetInt("COIN_V2", -4);
  Prefs::SetInt("BOUGHT_BUNDLE", 1);
  Prefs::SetInt("FREE_HINT", 2);  // only 1 means used
  Prefs::SetInt("HighestTimeChaseLevel", 6);
  Prefs::SetInt("skipAdRemain", 2);
  Prefs::SetInt("isX2Coin", 1);
  Prefs::SetString("boughtPackId", R"(["velquor.bundle1"])");
  Prefs::SetString("TurnBaseSaveData",
                   R"({"unlockedLevels": [1, 2], "failedLevels": [], "completedLevels": [1],
      "unlockAllLevel": false})");
  MakeController();
  EXPECT_EQ(SaveController::highestLevel, 20);
  EXPECT_EQ(SaveController::highestMap, 1);
  EXPECT_EQ(SaveController::coin, 0);
  EXPECT_TRUE(SaveController::boughtBundle);
  EXPECT_FALSE(SaveController::isFreeHintUsed);
  EXPECT_EQ(SaveController::highestTimeChaseLevel, 6);
  EXPECT_EQ(SaveController::skipAdRemain, 2);
  EXPECT_TRUE(SaveController::isX2Coin);
  EXPECT_EQ(SaveController::boughtPackId, (std::vector<std::string>{"velquor.bundle1"}));
  EXPECT_TRUE(SaveController::turnBaseSaveData.IsLevelCompleted(1));
  EXPECT_TRUE(SaveController::turnBaseSaveData.IsLevelUnlocked(2));
  // Level 3 is missing from unlockedLevels and unlockAllLevel is false, so the two earlier answers
  // come from the stored lists and not from a blanket unlock.
  EXPECT_FALSE(SaveController::turnBaseSaveData.IsLevelUnlocked(3));
}

// One way of damaging the stored profile, with the outcome expected after loading. A null pointer
// means the source is absent, which differs from the text "null", a source that is present but
// holds nothing.
struct BrokenProfileCase {
  const char* name;
  const char* fileText;      // nullptr: no file
  const char* saveDataPref;  // nullptr: no "save_data" key
  bool expectException;      // the report carries "Exception"
  int expectedHighestLevel;  // from "save_data" when it is usable, else the fresh profile's 1
};

// Deriving from SaveControllerTest gives each case the same clean folder, preferences and event
// probe as the ordinary tests.
class BrokenProfileTest : public SaveControllerTest,
                          public ::testing::WithParamInterface<BrokenProfileCase> {};

TEST_P(BrokenProfileTest, FallsBackReportsTheFailureAndOverwritesTheBadFile) {
  const BrokenProfileCase& c = GetParam();
  // The load error is reported while the controller is being created, so the analytics object has
  // to exist before it.
  MakeAnalytics();
  if (c.fileText) WriteProfileFile(c.fileText);
  if (c.saveDataPref) Prefs::SetString("save_data", c.saveDataPref);
  SaveData& data = MakeController()->GetSaveData();

  EXPECT_TRUE(
      Log::Contains("AnalyticController: LogEvent save_load_error {\"nullSaveData\":", LogLevel::Info));
  // Compared with the flag rather than just expected, so cases holding JSON null also prove that
  // no exception was reported.
  EXPECT_EQ(Log::Contains("\"Exception\":", LogLevel::Info), c.expectException);
  EXPECT_EQ(data.levelSaveData.highestLevel, c.expectedHighestLevel);
  EXPECT_EQ(SaveController::highestLevel, c.expectedHighestLevel);
  EXPECT_TRUE(data.unlockedSkins.has_value());
  // Parsing succeeds only if the damaged text has been replaced, and the level shows that the
  // fallback profile was what got written.
  nlohmann::json file = ReadProfileFile();
  EXPECT_EQ(file["levelSaveData"]["highestLevel"], c.expectedHighestLevel);
}

// The cases fail at different stages: cut-off text breaks the parser, while a number in place of
// an object, or 1e300 as a level, is valid JSON that fails on conversion. Only the case with a
// usable "save_data" key expects level 9, and the file's exception is still reported there. The
// name becomes part of the test name, so it must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenProfileTest,
    ::testing::Values(BrokenProfileCase{"TruncatedFile", R"({"coin": 3, "unlockedSk)", nullptr, true, 1},
                      BrokenProfileCase{"NullFile", "null", nullptr, false, 1},
                      BrokenProfileCase{"WrongTypeFile", R"({"levelSaveData": 5})", nullptr, true, 1},
                      BrokenProfileCase{"NumberOutOfRangeFile",
                                        R"({"levelSaveData": {"highestLevel": 1e300}})", nullptr, true, 1},
                      BrokenProfileCase{
                          "BadFileGoodSaveDataKey", "\x01garbage",
                          R"({"unlockedSkins": ["Basic"], "levelSaveData": {"highestLevel": 9}})", true, 9},
                      BrokenProfileCase{"SaveDataKeyNotJson", nullptr, "{{{", true, 1},
                      BrokenProfileCase{"SaveDataKeyNull", nullptr, "null", false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveControllerTest, AnUnwritableProfileReportsSaveErrorAndTheGameGoesOn) {
  MakeAnalytics();
  MakeController();
  // A directory in the file's place cannot be replaced by a file.
  std::filesystem::remove(SaveController::SavePath());
  // The child entry makes the directory non-empty, so a plain remove cannot clear it out of the
  // way either.
  std::filesystem::create_directories(SaveController::SavePath() + "/keep");
  EXPECT_NO_THROW(SaveController::Save());
  EXPECT_TRUE(Log::Contains("AnalyticController: LogEvent save_error {\"Exception\":", LogLevel::Info));
  EXPECT_TRUE(std::filesystem::is_directory(SaveController::SavePath() + "/keep"));
}

TEST_F(SaveControllerTest, CoinsNeverGoNegativeAndEveryChangeIsAnnouncedAndStored) {
  MakeController();
  // The balance runs 30, then 30 - 50 = -20 held at 0, then 120, then 100.
  SaveController::SetCoin(30);
  SaveController::AddCoin(-50);
  EXPECT_EQ(SaveController::coin, 0);
  // Neither the directly set 30 nor the negative amount counts as earned. Later the 120 is added
  // in full, and spending 20 does not lower the total.
  EXPECT_EQ(SaveController::LoadedSaveData().totalCoinEarned, 0);
  SaveController::AddCoin(120);
  SaveController::MinusCoin(20);
  EXPECT_EQ(SaveController::coin, 100);
  EXPECT_EQ(SaveController::LoadedSaveData().totalCoinEarned, 120);
  EXPECT_EQ(Prefs::GetInt("COIN_V2"), 100);
  EXPECT_FALSE(Prefs::IsDirty());  // flushed
  // The leading change_skin comes from creating the fresh profile, as g_events is not cleared
  // after MakeController here.
  EXPECT_EQ(g_events, (std::vector<std::string>{"change_skin", "coin", "coin", "coin"}));
  // A price equal to the balance is affordable; one coin more is not.
  EXPECT_TRUE(SaveController::CanBuy(100));
  EXPECT_FALSE(SaveController::CanBuy(101));
}

TEST_F(SaveControllerTest, SkipAdTicketsAreCountedStoredAndAnnouncedOnlyWhenTheyChange) {
  MakeController();
  // Drops the change_skin raised by the fresh profile, so that only ticket events remain to be
  // compared.
  g_events.clear();
  SaveController::ConsumeSkipAdTicket();
  EXPECT_EQ(SaveController::skipAdRemain, 0);
  EXPECT_TRUE(g_events.empty());
  SaveController::AddSkipAdTicket(2);
  SaveController::ConsumeSkipAdTicket();
  EXPECT_EQ(SaveController::skipAdRemain, 1);
  EXPECT_TRUE(SaveController::HasSkipAdTicket());
  EXPECT_EQ(Prefs::GetInt("skipAdRemain"), 1);
  // One event for adding two tickets at once and one for using a ticket; the attempt with none
  // left raised nothing.
  EXPECT_EQ(g_events, (std::vector<std::string>{"ticket", "ticket"}));
}

TEST_F(SaveControllerTest, ProgressSettersWriteTheirKeys) {
  MakeController();
  SaveController::SetHighestLevel(15);
  SaveController::SetHighestMap(14);
  SaveController::SetHighestGameModeLevel(GameMode::TimeChase, 4);
  SaveController::SetHighestGameModeLevel(GameMode::TurnBase, 7);
  SaveController::SetFreeHintUsed();
  SaveController::SetBoughtBundle();
  SaveController::AddBoughtPackId("velquor.bundle.2");
  SaveController::AddBoughtPackId("velquor.bundle.2");
  EXPECT_EQ(Prefs::GetInt("HIGHEST_LEVEL_V2"), 15);
  EXPECT_EQ(Prefs::GetInt("HIGHEST_MAP"), 14);
  EXPECT_EQ(Prefs::GetInt("HighestTimeChaseLevel"), 4);
  EXPECT_EQ(SaveController::highestTimeChaseLevel, 4);
  EXPECT_EQ(Prefs::GetInt("HighestTurnBaseLevel"), 7);
  // For this mode the new highest level also becomes the selected one.
  EXPECT_EQ(SaveController::selectedTurnBaseLevel, 7);
  EXPECT_TRUE(SaveController::isFreeHintUsed);
  EXPECT_EQ(Prefs::GetInt("FREE_HINT"), 1);
  EXPECT_EQ(Prefs::GetInt("BOUGHT_BUNDLE"), 1);
  // The pack was added twice but is stored once.
  EXPECT_EQ(Prefs::GetString("boughtPackId"), R"(["velquor.bundle.2"])");
}

TEST_F(SaveControllerTest, SkinsAndTrackedEventsAreAddedOnceAndANewSkinIsReported) {
  MakeAnalytics();
  MakeController();
  SaveController::UnlockSkin("Ninja");
  SaveController::UnlockSkin("Ninja");
  SaveController::SaveTrackedEventName("collect_1000_coins");
  SaveController::SaveTrackedEventName("collect_1000_coins");
  SaveData& data = SaveController::LoadedSaveData();
  EXPECT_EQ(data.unlockedSkins, (std::vector<std::string>{"Basic", "Ninja"}));
  EXPECT_EQ(data.trackedEventNames, (std::vector<std::string>{"collect_1000_coins"}));
  EXPECT_TRUE(Log::Contains(
      R"(AnalyticController: LogEvent skin_unlocked {"skins_count":2,"Level_id":1,"skin_name":"Ninja"})"));
  // Contains cannot tell one report from two, so the log lines are counted; each comparison adds 0
  // or 1.
  int reports = 0;
  for (auto& line : Log::Recent()) reports += line.text.find("\"skin_name\":\"Ninja\"") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST_F(SaveControllerTest, PauseResumeAndQuitWriteTheProfile) {
  MakeController();
  // The field is changed directly in the cached profile, which saves nothing by itself. A new
  // number before each signal proves that this very signal wrote the file.
  SaveController::LoadedSaveData().lastLogReachLevel = 7;
  engine_->SendApplicationPause(true);
  EXPECT_EQ(ReadProfileFile()["lastLogReachLevel"], 7);
  SaveController::LoadedSaveData().lastLogReachLevel = 8;
  engine_->SendApplicationPause(false);
  EXPECT_EQ(ReadProfileFile()["lastLogReachLevel"], 8);
  SaveController::LoadedSaveData().lastLogReachLevel = 9;
  engine_->SendApplicationQuit();
  EXPECT_EQ(ReadProfileFile()["lastLogReachLevel"], 9);
}

TEST_F(SaveControllerTest, StaticValuesSurviveASceneChangeAndTheNewestControllerWins) {
  // A Ref instead of a plain pointer, because the scene change destroys the object and Get must
  // then be able to report that it is gone.
  engine::Ref<SaveController> first = MakeController();
  SaveController::AddCoin(40);
  // Changed only in memory, with no explicit Save in this test.
  SaveController::LoadedSaveData().boughtSkinCount = 3;
  engine_->Scenes().LoadScene("Empty");
  Step();
  EXPECT_FALSE(first.Get());
  SaveController* second = engine::GameObject::Create("SaveController")->AddComponent<SaveController>();
  EXPECT_EQ(SaveController::Instance(), second);
  EXPECT_EQ(SaveController::coin, 40);
  EXPECT_EQ(second->GetSaveData().boughtSkinCount, 3);  // the cache is not reloaded
}

}  // namespace
