#pragma once
// Level progression of the gameplay screen: which level number the player is on, which content
// index (and so which level scene) it plays, loading and unloading the level scene, advancing the
// saved progress after a win, and the random replay once the normal-mode content has run out.
// One per gameplay screen; reached through LevelController::Instance().
#include <string>
#include <vector>

#include "framework/GameMode.h"
#include "framework/SingletonComponent.h"
#include "persistence/PlayedLevelSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Ref.h"

class LevelController : public SingletonComponent<LevelController, SingletonRule::FirstWins>,
                        public PlayedLevelSource {
 public:
  // Mode of the session; survives scene loads. Set by the menus before the gameplay screen loads.
  static GameMode gameMode;

  // HUD label object, shown only in the normal mode.
  engine::Ref<engine::GameObject> levelText;
  // Raised after each level scene load request.
  engine::Delegate<> onLoadScene;
  int totalLevel = 0;
  int currentMap = 0;  // content index of the level being played

  // The level number the player sees; it keeps growing after the normal content has run out.
  int CurrentLevel() const { return currentLevel_; }
  int PlayedLevel() const override { return currentLevel_; }
  void SetCurrentLevel(int level);
  // "Lv. n", the text of the HUD label.
  std::string LevelLabel() const;

  void Init();
  void LoadCurrentScene();
  void UnloadCurrentLevelScene();
  void Restart();
  void PrepareNextLevel();
  void UpdateCurrentMap();
  void NextLevel();
  int GetMapLevel();
  // Draws an unused index of the replay pool and removes it; the pool refills when empty.
  int GetRandomMapLevel();
  // `mapLevel` when it lies in 1..totalLevel, else a replay index.
  int CheckMapLevel(int mapLevel);

  // Level scenes of the mode in the build list, counted by their names.
  static int GetTotalLevel(GameMode mode);
  // Whether a scene name counts as a level of the mode.
  static bool IsLevelSceneOf(const std::string& sceneName, GameMode mode);
  // The scene name of content number n, or empty for a mode that loads nothing.
  static std::string LevelSceneName(GameMode mode, int n);

  void OnSingletonAwake() override;
  void Start() override;
  void OnSingletonDestroy() override;

 private:
  void RefillReplayPool();

  int currentLevel_ = 0;
  std::vector<int> randomedLevel;
};
