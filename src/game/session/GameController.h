#pragma once
// Runs one play session on the gameplay screen: the win and lose sequences, restart, skip, the
// way back to the main menu, the interstitial gate, the rewarded hint, the open/close transition
// and the HUD buttons that depend on the play mode. Level mechanisms read isMoving and isOver;
// the lose screen sets the bonus flags. One per gameplay screen, reached through Instance().
#include "framework/SingletonComponent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
class BasePopup;
class HintButton;
class TurnBaseNotifyText;

class GameController : public SingletonComponent<GameController, SingletonRule::FirstWins, false> {
  using Registered = SingletonComponent<GameController, SingletonRule::FirstWins, false>;

 public:
  // The registered controller, else one found in the loaded scenes, else a new one made from the
  // "Game Controller" template and kept across scene loads.
  static GameController* Instance();
  // The registered or loaded controller without creating one; for callers that may run off-screen.
  static GameController* Find();

  // Carried into the next (re)started level of the turn-limited mode / the timed chase.
  static bool isBonusTurn;
  static bool isBonusSeconds;

  engine::Ref<HintButton> hintButton;
  // The screens sit above the session: it shows them as popups (the win screen as a WinScreen).
  engine::Ref<BasePopup> losePopup;
  engine::Ref<BasePopup> winPopup;
  engine::Ref<engine::GameObject> circleMask;
  engine::Ref<engine::GameObject> comingSoonPanel;
  engine::Ref<engine::GameObject> topPanel;
  engine::Ref<engine::Animator> introAnimator;
  engine::Ref<engine::GameObject> homeButton;
  engine::Ref<engine::GameObject> buildingButton;
  engine::Ref<engine::GameObject> restartButton;
  engine::Ref<engine::GameObject> guiCam;
  engine::Ref<TurnBaseNotifyText> turnBaseNotifyText;
  engine::Ref<TurnBaseNotifyText> timeChaseNotifyText;

  bool isMoving = false;  // the character walks towards its next waypoint
  bool isOver = false;    // the level has been won or lost

  void Win(bool showPopupWin);
  void Lose();
  void SkipLevel();
  void RestartLevel(bool showInterstitialAds);
  void RestartLevelFromUi(bool showInterstitialAds);
  void GoToMainMenu();
  void DoNextLevel();
  void ForceWin();
  // The interstitial gate; the argument is not used.
  void CheckAndShowAd(bool isWin);
  void ShowInterstitialAds();
  void ShowAskHint();
  void ShowHintButtonEffect(bool isShow);
  void RunIntro();
  void CloseIntro();
  void ShowComingSoon(bool isShow);
  void ResetBonus();

  bool LevelActivated() const { return levelActivated; }
  // False for an object of a level that is being unloaded (a restart, the next level): its
  // last contacts must not start, win or lose the session of the level that replaces it.
  static bool InPlay(const engine::GameObject* object);

  void OnSingletonAwake() override;
  void OnSingletonLost() override;
  void Start() override;
  void OnSingletonDestroy() override;

 private:
  void OnLoadScene();
  void OnNewLevel(int level);
  void OnActiveHint();
  void OnActiveLevel();
  void SubscribeToLevelController();
  void WireButtons();
  void RestartFromHud();
  static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);

  bool levelActivated = false;
  bool subscribedToLevel_ = false;
};
