/*
 * Chooses which level content to play and loads its scene. Three numbers must be kept apart:
 * currentLevel_ is the level shown to the player, currentMap the content index, and the scene
 * number is currentMap after the configuration's swap. Init() sets them from the saved progress;
 * after a win, PrepareNextLevel() advances the progress, UpdateCurrentMap() picks the content and
 * NextLevel() loads it, in that order. Once the campaign's content runs out, levels are drawn from
 * a replay pool.
 */
#include "session/LevelController.h"

#include <algorithm>
#include <any>

#include <spdlog/fmt/fmt.h>

#include "analytics/AnalyticController.h"
#include "config/GameConfig.h"
#include "config/LevelCatalogue.h"
#include "framework/EventSystemServiceStatic.h"
#include "framework/GameConstant.h"
#include "persistence/LevelSaveData.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/StaticResets.h"
#include "platform/ui/Text.h"
#include "session/GameController.h"

// Static because the mode is chosen before a controller exists; Init() reads it to decide which
// progress to use.
GameMode LevelController::gameMode = GameMode::Normal;
const bool kLevelStaticsReset =
    engine::StaticResets::Add("LevelController", [] { LevelController::gameMode = GameMode::Normal; });

namespace {

const bool kRegistered = engine::ComponentType<LevelController>("LevelController")
                             .Field("levelText", &LevelController::levelText)
                             .Register();

// Content indices 1 … kFirstReplayedLevel − 1 teach the basics and are left out of the replay.
constexpr int kFirstReplayedLevel = 20;

// Matches anywhere in the name, which is wider than the prefix test in
// LaunchOptions::IsLevelScene().
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace

void LevelController::OnSingletonAwake() { SaveController::SetPlayedLevelSource(this); }

void LevelController::Start() {
  // A second controller must not run Init(), or it would load another level scene on top.
  if (Instance() != this) return;
  Init();
}

void LevelController::OnSingletonDestroy() {
  // Only the registered controller withdraws itself; a duplicate being destroyed must not cut off
  // the one in use.
  if (Instance() == this) SaveController::SetPlayedLevelSource(nullptr);
}

void LevelController::SetCurrentLevel(int level) {
  currentLevel_ = level;
  // The HUD label shows the level; its text may sit on the label object or a child.
  if (engine::GameObject* label = levelText.Get())
    if (auto* text = label->GetComponentInChildren<engine::Text>(true)) text->text = LevelLabel();
}

std::string LevelController::LevelLabel() const { return fmt::format("Lv. {}", currentLevel_); }

int LevelController::GetTotalLevel(GameMode mode) { return LevelCatalogue::BuildListCount(mode); }

bool LevelController::IsLevelSceneOf(const std::string& name, GameMode mode) {
  return LevelCatalogue::IsLevelSceneOf(name, mode);
}

std::string LevelController::LevelSceneName(GameMode mode, int n) {
  return LevelCatalogue::SceneName(mode, n);
}

void LevelController::Init() {
  GameConfig* config = GameConfig::Instance();
  // The configured count takes precedence over the number of level scenes in the build.
  totalLevel = config ? config->TotalLevel(gameMode) : GetTotalLevel(gameMode);
  if (gameMode == GameMode::TurnBase || gameMode == GameMode::TimeChase) {
    SetCurrentLevel(gameMode == GameMode::TurnBase ? SaveController::selectedTurnBaseLevel
                                                   : SaveController::highestTimeChaseLevel);
    UpdateCurrentMap();
    LoadCurrentScene();
  } else if (gameMode == GameMode::Normal) {
    SetCurrentLevel(SaveController::highestLevel);
    LevelSaveData& levelData = SaveController::LoadedSaveData().levelSaveData;
    levelData.lastTotalMap = totalLevel;
    // Must run before lastLoopMap is read below; an index out of range becomes 0, which means that
    // no content is stored and a new choice is made.
    ClampStoredIndices(levelData);
    // The same content as when the player left, so leaving cannot reroll a hard replay level.
    if (levelData.lastLoopMap != 0)
      currentMap = levelData.lastLoopMap;
    else
      UpdateCurrentMap();
    LoadCurrentScene();
  }
  if (engine::GameObject* label = levelText.Get()) label->SetActive(gameMode == GameMode::Normal);
}

// With 50 levels, a stored highestMap of 70 becomes 51 and a lastLoopMap of 55 becomes 0. Without
// a known level count nothing can be judged, so the store is left as it is.
void LevelController::ClampStoredIndices(LevelSaveData& levelData) {
  if (totalLevel <= 0) return;
  // highestMap rests at totalLevel + 1 once the content has run out; more is a broken store.
  if (SaveController::highestMap > totalLevel + 1) {
    engine::Log::Warning("LevelController: stored content index {} is past the {} levels; read as {}",
                         SaveController::highestMap, totalLevel, totalLevel + 1);
    SaveController::SetHighestMap(totalLevel + 1);
  }
  if (levelData.lastLoopMap < 0 || levelData.lastLoopMap > totalLevel) {
    engine::Log::Warning(
        "LevelController: stored current content {} is not one of the {} levels; choosing again",
        levelData.lastLoopMap, totalLevel);
    levelData.lastLoopMap = 0;
  }
}

void LevelController::LoadCurrentScene() {
  GameConfig* config = GameConfig::Instance();
  // The swap affects only the scene opened; currentMap keeps the unswapped index, so the saved
  // value is not swapped a second time on the next load.
  const int n = config ? config->GetLevelIndexAfterSwap(gameMode, currentMap) : currentMap;
  const std::string scene = LevelSceneName(gameMode, n);
  // Both special-mode events carry the campaign progress, not the level being started.
  if (AnalyticController* analytics = AnalyticController::Instance()) {
    if (gameMode == GameMode::TurnBase)
      analytics->LogEvent("challenge_level_started", "level", SaveController::highestLevel);
    else if (gameMode == GameMode::TimeChase)
      analytics->LogEvent("chase_level_started", "level", SaveController::highestLevel);
  }
  if (!scene.empty()) engine::Engine::Current().Scenes().LoadScene(scene, engine::LoadSceneMode::Additive);
  if (AnalyticController* analytics = AnalyticController::Instance()) {
    analytics->OnLevelStarted(currentLevel_, gameMode);
    if (gameMode == GameMode::Normal) analytics->LogReachLevel(currentLevel_);
  }
  // Listeners adjust the HUD here, after the load request and before the transition starts.
  onLoadScene.Invoke();
  // Runs before the new scene's objects exist: the transition covers the load.
  if (GameController* game = GameController::Instance()) game->RunIntro();
}

// Unloading is asynchronous, so a scene can stay listed after the request; the IsUnloading() check
// avoids asking twice.
void LevelController::UnloadCurrentLevelScene() {
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  for (engine::Scene* scene : scenes.LoadedScenes())
    if (Contains(scene->Name(), "Level") && !scene->IsUnloading()) scenes.UnloadSceneAsync(scene);
}

// currentMap is untouched, so the same content returns, even one drawn from the replay pool.
void LevelController::Restart() {
  UnloadCurrentLevelScene();
  LoadCurrentScene();
}

// Records the win in the save data only; currentLevel_ and currentMap keep describing the finished
// level until UpdateCurrentMap() and NextLevel() run.
void LevelController::PrepareNextLevel() {
  SaveController::LoadedSaveData();  // fetched first so that the profile exists before progress is written
  switch (gameMode) {
    case GameMode::TurnBase:
      SaveController::turnBaseSaveData.CompleteLevel(SaveController::selectedTurnBaseLevel);
      SaveController::SetHighestGameModeLevel(GameMode::TurnBase, SaveController::selectedTurnBaseLevel + 1);
      break;
    case GameMode::TimeChase:
      SaveController::SetHighestGameModeLevel(GameMode::TimeChase, SaveController::highestTimeChaseLevel + 1);
      break;
    case GameMode::Normal:
      // Raised before the test below. With 50 levels, winning level 50 gives highestLevel 51 and
      // highestMap 51; the next win gives 52, but highestMap stays at 51. If the count then grows
      // to 60, content 51 is served next.
      SaveController::SetHighestLevel(SaveController::highestLevel + 1);
      // highestMap follows highestLevel while there is unplayed content and rests at
      // totalLevel + 1, so levels added by an update are served in order first.
      if (SaveController::highestLevel <= totalLevel || SaveController::highestMap <= totalLevel)
        SaveController::SetHighestMap(SaveController::highestMap + 1);
      SaveController::Save();
      break;
    default:
      break;
  }
}

void LevelController::UpdateCurrentMap() {
  switch (gameMode) {
    case GameMode::Normal: {
      int m = GetMapLevel();
      // Guards against a stored index of zero or less and against an empty level count, where
      // GetMapLevel() still answers 1.
      if (m <= 0 || m > totalLevel) m = GetRandomMapLevel();
      currentMap = m;
      // Remembered so that Init() can bring back this same content, which matters for a random
      // draw.
      SaveController::LoadedSaveData().levelSaveData.lastLoopMap = m;
      break;
    }
    case GameMode::TimeChase:
    case GameMode::TurnBase:
      // These modes stay on their last level instead of replaying: with 30 levels, progress 31
      // plays 30. The inner max keeps the upper bound at 1 or more, as std::clamp requires bounds
      // in order.
      currentMap = std::clamp(GetMapLevel(), 1, std::max(1, totalLevel));
      break;
    default:
      break;
  }
}

// Not a plain getter: once the campaign content is used up, each call takes a level out of the
// replay pool.
int LevelController::GetMapLevel() {
  switch (gameMode) {
    case GameMode::TurnBase:
      return SaveController::selectedTurnBaseLevel;
    case GameMode::TimeChase:
      return SaveController::highestTimeChaseLevel;
    case GameMode::Normal:
      // No profile loaded yet (the gameplay screen opened on its own) reads as the first level.
      if (SaveController::highestLevel <= totalLevel) return std::max(1, SaveController::highestLevel);
      // Reached when highestLevel has passed the count but content added later is still unplayed.
      if (SaveController::highestMap <= totalLevel) return SaveController::highestMap;
      return GetRandomMapLevel();
    default:
      return 1;
  }
}

// With 50 levels the pool is 20 to 49; with 20 the first loop adds nothing and the pool is 1 to
// 19; with one level it is just 1. It is therefore not empty on return.
void LevelController::RefillReplayPool() {
  randomedLevel.clear();
  for (int i = kFirstReplayedLevel; i < totalLevel; ++i) randomedLevel.push_back(i);
  if (!randomedLevel.empty()) return;
  // Too few levels for the usual pool: replay every level but the last, which the player has
  // just finished when the content runs out; a single level replays itself.
  for (int i = 1; i < totalLevel; ++i) randomedLevel.push_back(i);
  if (randomedLevel.empty()) randomedLevel.push_back(1);
}

// Draws without putting back, so a level does not return until the pool is used up and refilled.
// The index is read before the erase, which shifts the later entries.
int LevelController::GetRandomMapLevel() {
  if (randomedLevel.empty()) RefillReplayPool();
  const int at = engine::Random::Range(0, static_cast<int>(randomedLevel.size()));
  const int index = randomedLevel[at];
  randomedLevel.erase(randomedLevel.begin() + at);
  return index;
}

int LevelController::CheckMapLevel(int mapLevel) {
  return mapLevel >= 1 && mapLevel <= totalLevel ? mapLevel : GetRandomMapLevel();
}

// Expects progress and currentMap to be updated already. The old scene is unloaded first, because
// the unload matches by name and would also catch the new one.
void LevelController::NextLevel() {
  UnloadCurrentLevelScene();
  switch (gameMode) {
    case GameMode::Normal:
      SetCurrentLevel(SaveController::highestLevel);
      break;
    case GameMode::TurnBase:
      SetCurrentLevel(SaveController::selectedTurnBaseLevel);
      break;
    case GameMode::TimeChase:
    case GameMode::TimeBase:
      SetCurrentLevel(SaveController::highestTimeChaseLevel);
      break;
    default:
      break;
  }
  LoadCurrentScene();
  // Sent after the load, so listeners run after the onLoadScene handlers. std::any keeps the exact
  // type, so the value must stay an int for listeners that take an int.
  EventSystemServiceStatic::DispatchAll(GameConstant::EVENT_BATCH_NAME::ON_NEW_LEVEL,
                                        {std::any(CurrentLevel())});
}
