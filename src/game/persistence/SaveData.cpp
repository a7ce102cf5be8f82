/*
 * Turns the whole profile into JSON text and back, and creates its optional records on demand.
 * Loading refuses oversized or malformed text, lets nlohmann build the SaveData through from_json,
 * and then removes repeated names from one list. Saving goes through to_json, which nests the
 * level, rating and setting records under their own keys. The key lists of the two conversion
 * functions must stay in step.
 */
#include "persistence/SaveData.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "persistence/JsonField.h"
#include "platform/engine/JsonReader.h"
#include "platform/storage/JsonText.h"

namespace {
// A profile with years of history stays far below this; anything larger is not ours.
constexpr size_t kMaxProfileBytes = 16u << 20;
}  // namespace

// Like the two getters below, creates a default value when none exists, so even a call meant only
// to read changes the profile. Test the optional itself to look without creating.
SettingData& SaveData::GetSettingData() {
  if (!settingData) settingData.emplace();
  return *settingData;
}

RatingData& SaveData::GetRatingData() {
  if (!ratingData) ratingData.emplace();
  return *ratingData;
}

std::vector<std::string>& SaveData::GetShowedSkinProgress() {
  if (!showedSkinProgress) showedSkinProgress.emplace();
  return *showedSkinProgress;
}

// Has three outcomes: no value for blank text or a JSON null, an exception for text that is
// broken, too large or of the wrong shape, and otherwise the profile. LoadProfile and ProfileCheck
// handle each case separately.
std::optional<SaveData> SaveData::FromJson(const std::string& json) {
  if (std::all_of(json.begin(), json.end(), [](unsigned char c) { return std::isspace(c); }))
    return std::nullopt;
  // The limit works out to 16777216 bytes.
  auto doc = engine::JsonReader::Parse(json, "", kMaxProfileBytes);
  if (!doc) throw std::runtime_error(doc.error.Text());
  if (doc->is_null()) return std::nullopt;
  // Can still throw after a good parse, for instance when the top level is an array instead of an
  // object.
  SaveData data = doc->get<SaveData>();
  if (data.showedSkinProgress) {
    // Keeps the first of each name in its original order, so a, b, a becomes a, b.
    std::vector<std::string> unique;
    for (auto& name : *data.showedSkinProgress)
      if (std::find(unique.begin(), unique.end(), name) == unique.end()) unique.push_back(name);
    data.showedSkinProgress = std::move(unique);
  }
  return data;
}

std::string SaveData::ToJson() const { return engine::JsonText::Dump(nlohmann::json(*this)); }

// Starts from an empty object, so nothing already held in j survives.
void to_json(nlohmann::json& j, const SaveData& d) {
  j = nlohmann::json::object();
  JsonField::Write(j, "coin", d.coin);
  JsonField::Write(j, "unlockedSkins", d.unlockedSkins);
  JsonField::Write(j, "currentSkin", d.currentSkin);
  JsonField::Write(j, "isNoAds", d.isNoAds);
  JsonField::Write(j, "lastTotalSkinCount", d.lastTotalSkinCount);
  JsonField::Write(j, "lastTotalLevelCount", d.lastTotalLevelCount);
  JsonField::Write(j, "sessionToShowAdIndex", d.sessionToShowAdIndex);
  JsonField::Write(j, "interstitialPatternIndex", d.interstitialPatternIndex);
  JsonField::Write(j, "levelsShowedRecommendSkin", d.levelsShowedRecommendSkin);
  JsonField::Write(j, "boughtSkinCount", d.boughtSkinCount);
  JsonField::Write(j, "specialSkinProgress", d.specialSkinProgress);
  JsonField::Write(j, "showedSkinProgress", d.showedSkinProgress);
  JsonField::Write(j, "trackedEventNames", d.trackedEventNames);
  JsonField::Write(j, "totalCoinEarned", d.totalCoinEarned);
  JsonField::Write(j, "visitedPopupSelectTurnBaseLevel", d.visitedPopupSelectTurnBaseLevel);
  JsonField::Write(j, "lastLoginDate", d.lastLoginDate);
  JsonField::Write(j, "levelSaveData", d.levelSaveData);
  JsonField::Write(j, "ratingData", d.ratingData);
  JsonField::Write(j, "settingData", d.settingData);
  JsonField::Write(j, "lastLogReachLevel", d.lastLogReachLevel);
}

void from_json(const nlohmann::json& j, SaveData& d) {
  JsonField::RequireObject(j, "SaveData");
  JsonField::Read(j, "coin", d.coin);
  JsonField::Read(j, "unlockedSkins", d.unlockedSkins);
  JsonField::Read(j, "currentSkin", d.currentSkin);
  JsonField::Read(j, "isNoAds", d.isNoAds);
  JsonField::Read(j, "lastTotalSkinCount", d.lastTotalSkinCount);
  JsonField::Read(j, "lastTotalLevelCount", d.lastTotalLevelCount);
  JsonField::Read(j, "sessionToShowAdIndex", d.sessionToShowAdIndex);
  JsonField::Read(j, "interstitialPatternIndex", d.interstitialPatternIndex);
  JsonField::Read(j, "levelsShowedRecommendSkin", d.levelsShowedRecommendSkin);
  JsonField::Read(j, "boughtSkinCount", d.boughtSkinCount);
  JsonField::Read(j, "specialSkinProgress", d.specialSkinProgress);
  JsonField::Read(j, "showedSkinProgress", d.showedSkinProgress);
  JsonField::Read(j, "trackedEventNames", d.trackedEventNames);
  JsonField::Read(j, "totalCoinEarned", d.totalCoinEarned);
  JsonField::Read(j, "visitedPopupSelectTurnBaseLevel", d.visitedPopupSelectTurnBaseLevel);
  JsonField::Read(j, "lastLoginDate", d.lastLoginDate);
  // Unlike the rating and setting records, this one is a plain member that exists in every
  // profile, and it has its own read call.
  JsonField::ReadRecord(j, "levelSaveData", d.levelSaveData);
  JsonField::Read(j, "ratingData", d.ratingData);
  JsonField::Read(j, "settingData", d.settingData);
  JsonField::Read(j, "lastLogReachLevel", d.lastLogReachLevel);
}
