/*
 * Loads, changes and writes the player's progress, which is spread over static values backed by
 * preferences and one cached SaveData backed by a file. Creating a controller fills the cache
 * first and the statics second, because the statics take their fallbacks from the cache. Most
 * setters change a static and its preference together, while changes to the cached profile stay in
 * memory until Save() runs, as it does on pause and quit. The cache loads itself on first use,
 * trying the save file, then the older preference text, then a fresh profile filled from old keys.
 */
#include "persistence/SaveController.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <stdexcept>

#include "analytics/AnalyticController.h"
#include "framework/EventSystemServiceStatic.h"
#include "framework/GameConstant.h"
#include "platform/device/Haptics.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticResets.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/Prefs.h"

using engine::Prefs;

namespace {

const bool kRegistered = engine::ComponentType<SaveController>("SaveController")
                             .Field("dontDestroyOnLoad", &SaveController::dontDestroyOnLoad)
                             .Register();

// Sent through the event catalogue when one is alive; profile failures are logged either way.
void SendAnalytics(const std::string& name, const AnalyticController::Parameters& param) {
  if (AnalyticController* analytics = AnalyticController::Instance()) analytics->LogEvent(name, param);
}

// A null exception means the text was read but held no profile (blank or JSON null); otherwise it
// carries the message of the failure.
void ReportLoadError(const std::string& source, const std::string& text, const std::string* exception) {
  AnalyticController::Parameters param = {{"nullSaveData", text}};
  if (exception) {
    param["Exception"] = *exception;
    engine::Log::Error("SaveController: profile in {} cannot be read: {}", source, *exception);
  } else {
    engine::Log::Error("SaveController: profile in {} is null", source);
  }
  SendAnalytics("save_load_error", param);
}

// Empty text counts as blank, since all_of is true for an empty range. The unsigned char parameter
// matters: isspace is undefined for negative values, which plain char can give for UTF-8 bytes.
bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// An int array stored as JSON text; nullopt (logged) when the text is not one.
std::optional<std::vector<int>> ReadIntArray(const char* key) {
  auto doc = engine::JsonReader::Parse(Prefs::GetString(key), key);
  std::string error = doc.error.Text();
  // Text can parse and still not be an array of integers, so the conversion has its own handler,
  // whose message replaces the parser's.
  try {
    if (doc) return doc->get<std::vector<int>>();
  } catch (const std::exception& e) {
    error = e.what();
  }
  engine::Log::Error("SaveController: preference {} is not a JSON array of integers: {}", key, error);
  return std::nullopt;
}

// A progress key: the preference when it holds an int, else the profile's mirror. A key of
// another type is a broken store, not a new player, and says so.
int ProgressValue(const char* key, int fallback) {
  // The HasKey test comes first so that an empty TryGetInt below can only mean a value of the
  // wrong type, which is worth an error; a missing key is normal and stays silent.
  if (!Prefs::HasKey(key)) return fallback;
  if (const auto v = Prefs::TryGetInt(key)) return *v;
  engine::Log::Error("SaveController: preference {} is not an integer; using {} from the profile", key,
                     fallback);
  return fallback;
}

// 0 (never set) and anything out of range read as the nearest valid level number.
int LevelNumber(const char* key, int value) {
  // For example, 0 becomes 1 silently, while -5 becomes 1 and 2000000 becomes 1000000, both with a
  // warning.
  const int clamped = std::clamp(value, 1, SaveController::kMaxLevelNumber);
  if (clamped != value && value != 0)
    engine::Log::Warning("SaveController: {} = {} is out of range; read as {}", key, value, clamped);
  return clamped;
}

}  // namespace

// These starting values are repeated in UnloadProfile; a new static has to be added in both
// places, or it keeps its old value after a reset.
int SaveController::highestLevel = 0;
int SaveController::highestMap = 0;
int SaveController::coin = 0;
bool SaveController::boughtBundle = false;
bool SaveController::isFreeHintUsed = false;
int SaveController::highestTimeChaseLevel = 1;
int SaveController::selectedTurnBaseLevel = 0;
int SaveController::skipAdRemain = 0;
std::vector<std::string> SaveController::boughtPackId;
bool SaveController::isX2Coin = false;
TurnBaseSaveData SaveController::turnBaseSaveData;
// Empty until the first LoadedSaveData() call, and that emptiness is what triggers loading.
std::optional<SaveData> SaveController::saveData_;
bool SaveController::boughtPackIdLoaded_ = false;
engine::Ref<engine::Component> SaveController::playedLevelSource_;

namespace {
// The level source is cleared separately because UnloadProfile leaves it registered.
const bool kStaticsReset = engine::StaticResets::Add("SaveController", [] {
  SaveController::UnloadProfile();
  SaveController::SetPlayedLevelSource(nullptr);
});
}  // namespace

std::string SaveController::SavePath() { return engine::DataFolder::Path() + "/" + SAVE_FILE_NAME; }

void SaveController::OnInstanceAwake() {
  LoadedSaveData();
  LoadValues();
}

// The flag is ignored, so a call with either value writes the profile.
void SaveController::OnApplicationPause(bool) { Save(); }
void SaveController::OnApplicationQuit() { Save(); }

// Works in three steps whose order matters: read the raw values, bring them into range, then copy
// the progress back into the cached profile. Copying earlier would carry an out-of-range number
// into the save file.
void SaveController::LoadValues() {
  SaveData& data = LoadedSaveData();
  highestLevel = ProgressValue(HIGHEST_LEVEL_KEY, data.levelSaveData.highestLevel);
  highestMap = ProgressValue(HIGHEST_MAP_KEY, data.levelSaveData.highestMap);
  coin =
      Prefs::HasKey(COIN_KEY) ? Prefs::GetInt(COIN_KEY) : static_cast<int>(static_cast<uint32_t>(data.coin));
  boughtBundle = Prefs::GetInt(BOUGHT_BUNDLE_KEY, 0) == 1;
  isFreeHintUsed = Prefs::GetInt(FREE_HINT_KEY, 0) == 1;
  highestTimeChaseLevel = ProgressValue(HIGHEST_TIME_CHASE_KEY, 1);
  try {
    turnBaseSaveData = TurnBaseSaveData::FromJson(Prefs::GetString(TurnBaseSaveData::KEY, ""));
  } catch (const std::exception& e) {
    // The record is rewritten whole by its next change, so a broken one is replaced then.
    engine::Log::Error("SaveController: preference {} cannot be read, starting a new record: {}",
                       TurnBaseSaveData::KEY, e.what());
    turnBaseSaveData = TurnBaseSaveData{};
  }
  // Catches a negative stored balance and also a profile balance too large for int: 3000000000
  // narrows to -1294967296 above and so becomes 0.
  if (coin < 0) coin = 0;
  // With no preference and a new mirror of 0, this is where the level becomes 1.
  highestLevel = LevelNumber(HIGHEST_LEVEL_KEY, highestLevel);
  highestMap = LevelNumber(HIGHEST_MAP_KEY, highestMap);
  highestTimeChaseLevel = LevelNumber(HIGHEST_TIME_CHASE_KEY, highestTimeChaseLevel);
  // The profile mirrors the progress keys, so a lost preference file falls back to it.
  data.levelSaveData.highestLevel = highestLevel;
  data.levelSaveData.highestMap = highestMap;
  skipAdRemain = Prefs::GetInt(GameConstant::PLAYERPREF_KEY::skipAdRemain, 0);
  // The list is read once per loaded profile. A controller created later keeps the list in memory,
  // while the other values here are read again.
  if (!boughtPackIdLoaded_) {
    boughtPackId.clear();
    if (Prefs::HasKey(GameConstant::PLAYERPREF_KEY::boughtPackId)) {
      auto doc = engine::JsonReader::Parse(Prefs::GetString(GameConstant::PLAYERPREF_KEY::boughtPackId),
                                           GameConstant::PLAYERPREF_KEY::boughtPackId);
      try {
        if (!doc) throw std::runtime_error(doc.error.Text());
        // A stored JSON null is accepted as an empty list, without an error.
        if (!doc->is_null()) boughtPackId = doc->get<std::vector<std::string>>();
      } catch (const std::exception& e) {
        engine::Log::Error("SaveController: preference {} is not a JSON array of strings: {}",
                           GameConstant::PLAYERPREF_KEY::boughtPackId, e.what());
      }
    }
    boughtPackIdLoaded_ = true;
  }
  isX2Coin = Prefs::GetInt(GameConstant::PLAYERPREF_KEY::isX2Coin, 0) == 1;
}

// The reference points into the cache, so it must not be kept across UnloadProfile(), which
// destroys the object.
SaveData& SaveController::LoadedSaveData() {
  if (!saveData_) {
    LoadProfile();
    // The device layer honours the vibration switch from the moment the profile is known.
    // Read without creating the record: a fresh profile stays as it was made.
    engine::Haptics::SetEnabled(saveData_->settingData ? saveData_->settingData->isVibrateOn : true);
  }
  return *saveData_;
}

// Each source is tried only when the one before gave no profile, and a failure is reported rather
// than thrown, so saveData_ is filled on every normal return. LoadedSaveData relies on that when
// it dereferences the cache.
void SaveController::LoadProfile() {
  const std::string path = SavePath();
  if (engine::AtomicFile::Exists(path)) {
    std::string readError;
    std::optional<std::string> text = engine::AtomicFile::Read(path, &readError);
    try {
      if (!text) throw std::runtime_error("the file cannot be read: " + readError);
      // Returns without saving, since the file already holds this profile.
      if (auto parsed = SaveData::FromJson(*text)) {
        saveData_ = std::move(*parsed);
        return;
      }
      ReportLoadError(path, *text, nullptr);
    } catch (const std::exception& e) {
      std::string what = e.what();
      ReportLoadError(path, text.value_or(""), &what);
    }
  }
  if (Prefs::HasKey(SAVE_DATA_KEY)) {
    // The older location; a broken text there falls back to a fresh profile like a broken file.
    const std::string text = Prefs::GetString(SAVE_DATA_KEY);
    try {
      if (auto parsed = SaveData::FromJson(text))
        saveData_ = std::move(*parsed);
      else
        ReportLoadError(SAVE_DATA_KEY, text, nullptr);
    } catch (const std::exception& e) {
      std::string what = e.what();
      ReportLoadError(SAVE_DATA_KEY, text, &what);
    }
  }
  if (!saveData_) {
    // Cached before the migration runs: it unlocks the default skin through the cache.
    saveData_.emplace();
    BindOldData();
  }
  // Reached only when the save file gave no profile. Writing now means the next start finds the
  // migrated or fresh profile in the file and does not go through the older sources again.
  Save();
}

// Expects the cache to be filled already: the LoadedSaveData calls here and in the helpers then
// return it at once instead of starting another load.
void SaveController::BindOldData() {
  SaveData& data = LoadedSaveData();
  // The default of 1 beats the 0 of a fresh profile, so a new player starts at level 1, and an old
  // value of 57 gives 57. The second branch covers a stored 0 or less.
  int oldHighest = Prefs::GetInt("highestLevel", 1);
  if (oldHighest > data.levelSaveData.highestLevel) {
    data.levelSaveData.highestLevel = oldHighest;
    Prefs::DeleteKey("highestLevel");
  } else if (data.levelSaveData.highestLevel == 0) {
    data.levelSaveData.highestLevel = 1;
  }

  bool skinsMigrated = false;
  if (Prefs::HasKey("unlockedSkin")) {
    auto doc = engine::JsonReader::Parse(Prefs::GetString("unlockedSkin"), "unlockedSkin");
    try {
      if (!doc) throw std::runtime_error(doc.error.Text());
      // The key is deleted only after the whole conversion has succeeded. If Items is missing or
      // has the wrong type, this throws before the assignment and leaves both the key and the
      // profile's list as they were.
      data.unlockedSkins = doc->at("Items").get<std::vector<std::string>>();
      Prefs::DeleteKey("unlockedSkin");
      skinsMigrated = true;
    } catch (const std::exception& e) {
      // Kept for a later look; the profile starts with the default skin instead.
      engine::Log::Error("SaveController: preference unlockedSkin is not an Items list: {}", e.what());
    }
  }
  if (!skinsMigrated && !data.unlockedSkins) {
    data.unlockedSkins.emplace();
    // The default skin, owned and worn; the skin screens hear of it as of any change of skin.
    UnlockSkin(DEFAULT_SKIN);
    SetCurrentSkin(DEFAULT_SKIN);
    EventSystemServiceStatic::DispatchAll("ON_CHANGE_SKIN");
  }

  // Has to follow the default-skin step, so that the skin the player last wore replaces the
  // default one.
  if (Prefs::HasKey("lastSkin")) {
    data.currentSkin = Prefs::GetString("lastSkin");
    Prefs::DeleteKey("lastSkin");
  }
  if (Prefs::HasKey("skinCount")) {
    data.lastTotalSkinCount = Prefs::GetInt("skinCount");
    Prefs::DeleteKey("skinCount");
  }
  data.lastTotalLevelCount = Prefs::GetInt("lastTotalLevel", 124);
  Prefs::DeleteKey("lastTotalLevel");
  if (Prefs::GetInt("noads", 0) == 1) data.isNoAds = true;
  if (Prefs::HasKey("sessionToShowAdIndex")) {
    data.sessionToShowAdIndex = Prefs::GetInt("sessionToShowAdIndex");
    Prefs::DeleteKey("sessionToShowAdIndex");
  }
  if (Prefs::HasKey("SHOW_RECOMMEND_SKIN_LEVELS"))
    if (auto levels = ReadIntArray("SHOW_RECOMMEND_SKIN_LEVELS"))
      data.levelsShowedRecommendSkin = std::move(*levels);
  // Guarantees that the list exists after migration, even if the old key was missing or
  // unreadable.
  if (!data.levelsShowedRecommendSkin) data.levelsShowedRecommendSkin.emplace();
  Save();
}

// A failed write is turned into an exception so that it shares one handler with serialising
// errors. Callers get no result and cannot tell from the call whether the file was written.
void SaveController::Save() {
  try {
    const std::string text = LoadedSaveData().ToJson();
    if (IsBlank(text)) {
      engine::Log::Error("SaveController: the profile serialised to nothing; not written");
      SendAnalytics("save_error", {{"saveStrNull", ""}});
      return;
    }
    std::string error;
    if (!engine::AtomicFile::Write(SavePath(), text, &error)) throw std::runtime_error(error);
  } catch (const std::exception& e) {
    engine::Log::Error("SaveController: profile not saved: {}", e.what());
    SendAnalytics("save_error", {{"Exception", e.what()}});
  }
}

// Stores the given level even when it is lower than the current one; keeping it the highest is up
// to the caller. Until the next Save() the mirror in the file may lag behind, which does no harm
// while the preference exists, because LoadValues prefers it.
void SaveController::SetHighestLevel(int level) {
  highestLevel = std::clamp(level, 1, kMaxLevelNumber);
  Prefs::SetInt(HIGHEST_LEVEL_KEY, highestLevel);
  Prefs::Save();
  LoadedSaveData().levelSaveData.highestLevel = highestLevel;  // written by the next Save()
}

void SaveController::SetHighestMap(int map) {
  highestMap = std::clamp(map, 1, kMaxLevelNumber);
  Prefs::SetInt(HIGHEST_MAP_KEY, highestMap);
  Prefs::Save();
  LoadedSaveData().levelSaveData.highestMap = highestMap;
}

// A mode other than these two changes no value and only flushes the preferences.
void SaveController::SetHighestGameModeLevel(GameMode gameMode, int level) {
  level = std::clamp(level, 1, kMaxLevelNumber);
  if (gameMode == GameMode::TurnBase) {
    selectedTurnBaseLevel = level;
    Prefs::SetInt(HIGHEST_TURN_BASE_KEY, level);
  } else if (gameMode == GameMode::TimeChase) {
    highestTimeChaseLevel = level;
    Prefs::SetInt(HIGHEST_TIME_CHASE_KEY, level);
  }
  Prefs::Save();
}

// Sends no event; AddCoin and MinusCoin announce the change themselves once the balance is stored.
void SaveController::SetCoin(int c) {
  coin = std::max(c, 0);
  Prefs::SetInt(COIN_KEY, coin);
  Prefs::Save();
}

namespace {
// The sum is made in long long and then clamped, so 2147483000 plus 1000 gives 2147483647 instead
// of overflowing.
int SaturatingAdd(int a, long long b) {
  return static_cast<int>(std::clamp<long long>(a + b, INT_MIN, INT_MAX));
}
}  // namespace

void SaveController::AddCoin(int num) {
  SetCoin(SaturatingAdd(coin, num));
  // Only gains count towards the lifetime total. A negative amount lowers the balance, down to 0
  // at most, and leaves the total alone.
  if (num > 0) {
    SaveData& data = LoadedSaveData();
    data.totalCoinEarned = SaturatingAdd(data.totalCoinEarned, num);
  }
  EventSystemServiceStatic::DispatchAll("ON_COIN_CHANGE");
}

void SaveController::MinusCoin(int num) {
  // Widened before negating, because the negative of INT_MIN does not fit in an int. Taking 80
  // from a balance of 50 leaves 0, so callers that must refuse such a purchase check CanBuy first.
  SetCoin(SaturatingAdd(coin, -static_cast<long long>(num)));
  EventSystemServiceStatic::DispatchAll("ON_COIN_CHANGE");
}

// A skin already owned changes nothing and sends no event. A new one is added to the cached
// profile only and reaches the file with the next Save().
void SaveController::UnlockSkin(const std::string& skin) {
  SaveData& data = LoadedSaveData();
  if (!data.unlockedSkins) data.unlockedSkins.emplace();
  auto& skins = *data.unlockedSkins;
  if (std::find(skins.begin(), skins.end(), skin) != skins.end()) return;
  skins.push_back(skin);
  if (!AnalyticController::Instance()) return;
  SendAnalytics(
      "skin_unlocked",
      {{"skins_count", static_cast<int>(skins.size())}, {"Level_id", PlayedLevel()}, {"skin_name", skin}});
}

// Neither checks that the skin is unlocked nor tells the screens; BindOldData shows the full
// sequence of unlock, set and dispatch.
void SaveController::SetCurrentSkin(const std::string& skin) { LoadedSaveData().currentSkin = skin; }

void SaveController::AddSkipAdTicket(int num) {
  skipAdRemain += num;
  Prefs::SetInt(GameConstant::PLAYERPREF_KEY::skipAdRemain, skipAdRemain);
  Prefs::Save();
  EventSystemServiceStatic::DispatchAll(GameConstant::EVENT_BATCH_NAME::OnSkipAdTicketChange);
}

void SaveController::ConsumeSkipAdTicket() {
  // Without a ticket nothing is written and no event goes out, so this call cannot push the count
  // below 0.
  if (skipAdRemain <= 0) return;
  --skipAdRemain;
  Prefs::SetInt(GameConstant::PLAYERPREF_KEY::skipAdRemain, skipAdRemain);
  Prefs::Save();
  EventSystemServiceStatic::DispatchAll(GameConstant::EVENT_BATCH_NAME::OnSkipAdTicketChange);
}

// Rewrites the whole stored array from memory, so LoadValues must have read the list first;
// otherwise the earlier purchases would be missing from the new text.
void SaveController::AddBoughtPackId(const std::string& id) {
  if (std::find(boughtPackId.begin(), boughtPackId.end(), id) != boughtPackId.end()) return;
  boughtPackId.push_back(id);
  Prefs::SetString(GameConstant::PLAYERPREF_KEY::boughtPackId,
                   engine::JsonText::Dump(nlohmann::json(boughtPackId)));
}

void SaveController::SetBoughtBundle() { Prefs::SetInt(BOUGHT_BUNDLE_KEY, 1); }

void SaveController::SetFreeHintUsed() {
  isFreeHintUsed = true;
  Prefs::SetInt(FREE_HINT_KEY, 1);
}

void SaveController::SaveTrackedEventName(const std::string& name) {
  SaveData& data = LoadedSaveData();
  if (!data.trackedEventNames) data.trackedEventNames.emplace();
  auto& names = *data.trackedEventNames;
  // Names are kept unique here; the analytics view looks them up to tell whether an event was
  // already tracked.
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

void SaveController::SetPlayedLevelSource(engine::Component* source) { playedLevelSource_ = source; }

int SaveController::PlayedLevel() {
  // The reference is to a plain component, so the cast looks for the interface on the live object.
  // An empty reference and a component without that interface both give null and fall back to the
  // highest level.
  const auto* level = dynamic_cast<const PlayedLevelSource*>(playedLevelSource_.Get());
  return level ? level->PlayedLevel() : highestLevel;
}

// Drops the cache without writing it, so changes since the last Save() are lost. The pack flag
// must be cleared along with the list, or LoadValues would skip reading it and leave it empty.
void SaveController::UnloadProfile() {
  saveData_.reset();
  highestLevel = 0;
  highestMap = 0;
  coin = 0;
  boughtBundle = false;
  isFreeHintUsed = false;
  highestTimeChaseLevel = 1;
  selectedTurnBaseLevel = 0;
  skipAdRemain = 0;
  boughtPackId.clear();
  boughtPackIdLoaded_ = false;
  isX2Coin = false;
  turnBaseSaveData = TurnBaseSaveData{};
}
