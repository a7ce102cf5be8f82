/*
 * Answers the feature's questions from two sources: progress and flags come from the preferences
 * at each call, while remote settings pass through a cache filled as a whole on first use. Numbers
 * are parsed strictly and fall back to the in-app default, so readers get a usable integer
 * whatever the remote text holds. The 100 percent text bypasses the cache and is looked up at
 * every call.
 */
#include "impact/DotsConstants.h"

#include <charconv>
#include <optional>

#include "framework/BaseRemoteConfigProvider.h"
#include "framework/GlobalConstants.h"
#include "framework/RemoteConfigSettings.h"
#include "framework/ServiceProvider.h"
#include "framework/TreePanelFlag.h"
#include "persistence/SaveController.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticResets.h"
#include "platform/storage/Prefs.h"

namespace ZudeDoz::Scripts {
namespace {

using G = Tessel::GlobalConstants;

// An unknown key gives an empty text, which Int then turns into 0.
std::string DefaultText(const std::string& key) {
  for (const auto& [k, v] : Tessel::RemoteConfigSettings::UserParameters())
    if (k == key) return v;
  return {};
}

// The remote text, or the in-app default when there is no provider or no value.
std::string Text(const std::string& key) {
  if (Tessel::BaseRemoteConfigProvider* remote = Tessel::ServiceProvider::RemoteConfig())
    if (std::optional<std::string> value = remote->GetParameter(key)) return *value;
  return DefaultText(key);
}

std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number that fits an int: "25" and "-3" pass, while "", "25 ", "2.5"
  // and an overflowing value are refused.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A bad remote number must not take the whole feature down: the default stands in, loudly.
int Int(const std::string& key) {
  const std::string text = Text(key);
  if (std::optional<int> value = ParseInt(text)) return *value;
  engine::Log::Error(
      "DotsConstants: remote value of \"{}\" is not a decimal integer: \"{}\"; using the default", key,
      text.substr(0, 80));
  // Reached only for an unusable text; 0 remains if the default does not parse either.
  return ParseInt(DefaultText(key)).value_or(0);
}

struct Settings {
  int unlock, levelsToTree, activated, boostOffer, boostPercentages;
  std::string text10, text30, text50, text70;
};

std::optional<Settings>& Cached() {
  static std::optional<Settings> settings;
  return settings;
}

const Settings& Get() {
  std::optional<Settings>& s = Cached();
  // Values are read together once, so a remote change during the run stays unseen until the cache
  // is reset. The text getters return references into this cache, so none may be held across
  // Reload.
  if (!s)
    s = Settings{Int(G::DE_feature_level_unlock), Int(G::DE_levels_to_tree),    Int(G::DE_feature_activated),
                 Int(G::DE_boost_tree_RV_offer),  Int(G::DE_boost_percentages), Text(G::DE_10_30_text),
                 Text(G::DE_30_50_text),          Text(G::DE_50_70_text),       Text(G::DE_70_99_text)};
  return *s;
}

const bool kReset = engine::StaticResets::Add("DotsConstants", [] { Cached().reset(); });

}  // namespace

int DotsConstants::CurrentLevel() { return SaveController::highestLevel; }
int DotsConstants::CheckMarkPoints() {
  // With nothing stored the points are -25, one ProgressBarIncrease below zero, so a first
  // increase brings them to 0.
  return engine::Prefs::GetInt(DotsProgressCheckMark, DotsProgressCheckMarkDefault);
}
int DotsConstants::Percents() { return engine::Prefs::GetInt(DotsProgressPercents, 0); }
bool DotsConstants::FeatureCompleted() { return engine::Prefs::GetInt(DotsFeatureCompleted, 0) == 1; }
bool DotsConstants::FirstIntroStarted() { return engine::Prefs::GetInt(DotsFirstIntro, 0) == 1; }
bool DotsConstants::ProgressBarIntroDone() {
  return engine::Prefs::GetInt(DotsFirstProgressBarIntro, 0) == 1;
}
void DotsConstants::SetPanelActive(bool active) {
  engine::Prefs::SetInt(G::DE_PanelIsActiveNow, active ? 1 : 0);
}

int DotsConstants::Remote::DE_feature_level_unlock() { return Get().unlock; }
int DotsConstants::Remote::DE_levels_to_tree() { return Get().levelsToTree; }
int DotsConstants::Remote::DE_feature_activated() { return Get().activated; }
int DotsConstants::Remote::DE_boost_tree_RV_offer() { return Get().boostOffer; }
int DotsConstants::Remote::DE_boost_percentages() { return Get().boostPercentages; }
const std::string& DotsConstants::Remote::DE_10_30_text() { return Get().text10; }
const std::string& DotsConstants::Remote::DE_30_50_text() { return Get().text30; }
const std::string& DotsConstants::Remote::DE_50_70_text() { return Get().text50; }
const std::string& DotsConstants::Remote::DE_70_99_text() { return Get().text70; }

std::pair<std::string, std::string> DotsConstants::Remote::DE_100_text() {
  const std::string text = Text(G::DE_100_text);
  const size_t comma = text.find(',');
  if (comma == std::string::npos) {
    engine::Log::Warning("DotsConstants: \"de_100_text\" has no comma between title and subtitle");
    return {text, ""};
  }
  const size_t next = text.find(',', comma + 1);
  // Only the part up to a second comma becomes the subtitle: "Done, Well played, friend" gives
  // "Done" and " Well played". Without a second comma, npos as the length takes the rest.
  return {text.substr(0, comma), text.substr(comma + 1, next == std::string::npos ? next : next - comma - 1)};
}

int DotsConstants::Remote::GetIncreasePercentage() {
  const int levels = DE_levels_to_tree();
  // The integer division comes first and its remainder is lost: 15 levels give 6 x 5 = 30, not 33.
  // More than 100 levels give 0.
  return levels == 0 ? 0 : (100 / levels) * 5;
}

void DotsConstants::Remote::Reload() { Cached().reset(); }

}  // namespace ZudeDoz::Scripts
