/*
 * Carries a play session from one level load to the next. A level load raises onLoadScene, which
 * resets the HUD for the play mode, and ON_ACTIVE_LEVEL later marks the level as activated. Win()
 * and Lose() set isOver, deal with ads, and may open a screen after a real-time delay;
 * DoNextLevel() and RestartLevel() clear isOver, which also calls off a screen still waiting. The
 * level controller, the screens and the HUD objects may be absent, so they are checked before use,
 * and a level played alone is replaced through LaunchOptions.
 */
#include "session/GameController.h"

#include <string>

#include "analytics/AnalyticController.h"
#include "config/GameConfig.h"
#include "framework/EventSystemServiceStatic.h"
#include "framework/GameConstant.h"
#include "framework/SceneObjectSearch.h"
#include "framework/ServiceProvider.h"
#include "monetization/AdsProvider.h"
#include "monetization/NoAdsController.h"
#include "persistence/SaveController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/StaticResets.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "session/FastForwardController.h"
#include "session/HintButton.h"
#include "session/LaunchOptions.h"
#include "session/LevelController.h"
#include "session/RatingController.h"
#include "session/TurnBaseNotifyText.h"
#include "session/Utilities.h"
#include "session/WinScreen.h"
#include "widgets/BasePopup.h"

// The bonus flags are static so that they outlast the attempt that earned them and can be read by
// the level loaded next.
bool GameController::isBonusTurn = false;
bool GameController::isBonusSeconds = false;
const bool kGameStaticsReset = engine::StaticResets::Add("GameController", [] {
  GameController::isBonusTurn = false;
  GameController::isBonusSeconds = false;
});

namespace {

// The constant exists for its initialiser, which registers the component and its named fields. The
// private flags levelActivated and subscribedToLevel_ are left out, so they start from their
// defaults.
const bool kRegistered = engine::ComponentType<GameController>("GameController")
                             .Field("hintButton", &GameController::hintButton)
                             .Field("losePopup", &GameController::losePopup)
                             .Field("winPopup", &GameController::winPopup)
                             .Field("circleMask", &GameController::circleMask)
                             .Field("comingSoonPanel", &GameController::comingSoonPanel)
                             .Field("topPanel", &GameController::topPanel)
                             .Field("introAnimator", &GameController::introAnimator)
                             .Field("homeButton", &GameController::homeButton)
                             .Field("buildingButton", &GameController::buildingButton)
                             .Field("restartButton", &GameController::restartButton)
                             .Field("guiCam", &GameController::guiCam)
                             .Field("turnBaseNotifyText", &GameController::turnBaseNotifyText)
                             .Field("timeChaseNotifyText", &GameController::timeChaseNotifyText)
                             .Field("isMoving", &GameController::isMoving)
                             .Field("isOver", &GameController::isOver)
                             .Register();

constexpr const char* kTemplatePath = "Game Controller";
constexpr const char* kMainMenuScene = "Main Menu";
// Event names are matched as strings, so a changed spelling here silently cuts the link with
// whoever sends or receives the event.
constexpr const char* ON_ACTIVE_HINT = "ON_ACTIVE_HINT";
// A hint paid for with a rewarded video; the hint controller of the level takes it from here.
constexpr const char* ON_HINT_EARNED = "ON_HINT_EARNED";
constexpr const char* ON_ACTIVE_LEVEL = "ON_ACTIVE_LEVEL";
// Real-time delays of the session.
constexpr float kLoseScreenDelay = 1.0f;
constexpr float kWinBurstSeconds = 1.2f;  // real time between the arrival and the win card
// This delay and kTransitionEnd both count from the call of RunIntro(), not from each other: the
// opening starts at 0.3 s and its object is hidden at 2.0 s, 1.7 s later.
constexpr float kOpenDelay = 0.3f;
constexpr float kTransitionEnd = 2.0f;
constexpr float kGuiCameraOff = 0.5f;

// Without a level controller, as in a level played alone, the campaign progress stands in for the
// level number.
int CurrentLevel() {
  LevelController* levels = LevelController::Instance();
  return levels ? levels->CurrentLevel() : SaveController::highestLevel;
}

void StopFastForward() {
  if (FastForwardController* ff = FastForwardController::Instance()) ff->StopFastForward();
}

}  // namespace

// A controller found by the search is registered at once, so later calls take the first return and
// skip the search.
GameController* GameController::Find() {
  if (GameController* g = Registered::Instance()) return g;
  auto found = SceneObjectSearch::FindObjectsOfType<GameController>();
  if (found.empty()) return nullptr;
  SetInstance(found.front());
  return found.front();
}

GameController* GameController::Instance() {
  if (GameController* g = Find()) return g;
  engine::GameObject* go = engine::Resources::Instantiate(kTemplatePath);
  if (!go) {
    engine::Log::Error("GameController: no template \"{}\" to create the controller from", kTemplatePath);
    return nullptr;
  }
  engine::DontDestroyOnLoad(go);
  // The search includes inactive children, and registering here covers a controller that has not
  // registered itself yet. If the template holds none, the result is null, so callers must check
  // it.
  if (GameController* g = go->GetComponentInChildren<GameController>(true)) SetInstance(g);
  return Registered::Instance();
}

// Null and dying objects are out of play. An object that belongs to no scene counts as in play,
// because only an unloading scene rules it out.
bool GameController::InPlay(const engine::GameObject* object) {
  if (!object || object->IsDestroyPending()) return false;
  const engine::Scene* scene = object->GetScene();
  return !scene || !scene->IsUnloading();
}

// The first controller keeps the place; a later one stays (unregistered) and still listens.
void GameController::OnSingletonAwake() { SubscribeToLevelController(); }
void GameController::OnSingletonLost() { SubscribeToLevelController(); }

// Can be called repeatedly: the flag keeps OnLoadScene from being added twice, and while no level
// controller exists the call does nothing and leaves the flag clear for another try.
void GameController::SubscribeToLevelController() {
  if (subscribedToLevel_) return;
  if (LevelController* levels = LevelController::Instance()) {
    levels->onLoadScene.Add(this, &GameController::OnLoadScene);
    subscribedToLevel_ = true;
  }
}

void GameController::Start() {
  // The level controller may wake after this one in the same scene; it has by now.
  SubscribeToLevelController();
  // The time scale is global, so a value left by an earlier session would otherwise carry over
  // into this one.
  engine::Time::SetTimeScale(1);
  EventSystemServiceStatic::AddListener(this, GameConstant::EVENT_BATCH_NAME::ON_NEW_LEVEL,
                                        &GameController::OnNewLevel);
  EventSystemServiceStatic::AddListener(this, ON_ACTIVE_HINT, &GameController::OnActiveHint);
  EventSystemServiceStatic::AddListener(this, ON_ACTIVE_LEVEL, &GameController::OnActiveLevel);
  WireButtons();
  engine::Ref<engine::GameObject> cam = guiCam;
  // The GUI camera is needed only briefly at the start; ShowComingSoon() turns it on again. The
  // lambda holds its own Ref, so it does not touch the controller when it fires.
  engine::Tweens::DelayedCall(
      kGuiCameraOff, [cam] { SetActive(cam, false); }, gameObject())
      .SetUpdate(true);
}

// Mirrors the subscriptions made in SubscribeToLevelController() and Start(); a listener added
// there needs its removal here, or events would reach a destroyed controller.
void GameController::OnSingletonDestroy() {
  if (LevelController* levels = LevelController::Instance(); levels && subscribedToLevel_)
    levels->onLoadScene.Remove(this, &GameController::OnLoadScene);
  EventSystemServiceStatic::RemoveListener(this, GameConstant::EVENT_BATCH_NAME::ON_NEW_LEVEL,
                                           &GameController::OnNewLevel);
  EventSystemServiceStatic::RemoveListener(this, ON_ACTIVE_HINT, &GameController::OnActiveHint);
  EventSystemServiceStatic::RemoveListener(this, ON_ACTIVE_LEVEL, &GameController::OnActiveLevel);
}

// An unassigned object or one without a Button is skipped, so a session built without a HUD still
// starts.
void GameController::WireButtons() {
  auto wire = [this](const engine::Ref<engine::GameObject>& object, void (GameController::*method)()) {
    if (engine::GameObject* go = object.Get())
      if (auto* button = go->GetComponent<engine::Button>()) button->onClick.Add(this, method);
  };
  wire(homeButton, &GameController::GoToMainMenu);
  wire(restartButton, &GameController::RestartFromHud);
  if (HintButton* hint = hintButton.Get())
    if (auto* button = hint->GetComponent<engine::Button>())
      button->onClick.Add(this, &GameController::ShowAskHint);
}

void GameController::RestartFromHud() { RestartLevelFromUi(true); }

void GameController::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

// The order matters: progress is advanced first, then the next content is chosen from it, and only
// then may DoNextLevel() load. With showPopupWin false the next level loads within this call; with
// a win screen it loads when that screen reports that it has closed.
void GameController::Win(bool showPopupWin) {
  isOver = true;
  // With a win screen to come, the closing transition waits for the delayed call below; otherwise
  // it starts now.
  if (!showPopupWin || !winPopup.Get()) CloseIntro();
  LevelController* levels = LevelController::Instance();
  if (AnalyticController* analytics = AnalyticController::Instance())
    analytics->OnLevelComplete(CurrentLevel(), LevelController::gameMode);
  if (levels) {
    levels->PrepareNextLevel();
    levels->UpdateCurrentMap();
  }
  StopFastForward();
  if (showPopupWin) {
    GameConfig* config = GameConfig::Instance();
    const bool interBeforeScreen = config && config->Int_before_screen;
    // The interstitial has one of two places: here, ahead of the win screen, or in onClosed after
    // it. The second is skipped when the player has just watched a rewarded video.
    if (interBeforeScreen) CheckAndShowAd(true);
    // The callbacks hold a Ref instead of this, because the controller can be destroyed before the
    // delay ends or the screen closes.
    engine::Ref<GameController> self = this;
    auto onClosed = [self, interBeforeScreen](bool watchedRV) {
      GameController* controller = self.Get();
      if (!controller) return;
      if (!watchedRV && !interBeforeScreen) controller->CheckAndShowAd(true);
      controller->DoNextLevel();
    };
    if (dynamic_cast<WinScreen*>(winPopup.Get())) {
      // The treasure opens and the confetti bursts before the screen closes over the level.
      engine::Tweens::DelayedCall(
          kWinBurstSeconds,
          [self, onClosed] {
            GameController* controller = self.Get();
            // A restart or a move to the next level during the 1.2 s clears isOver, and the win
            // screen must then not open over the new level.
            if (!controller || !controller->isOver) return;
            controller->CloseIntro();
            if (WinScreen* popup = dynamic_cast<WinScreen*>(controller->winPopup.Get()))
              popup->Show(onClosed);
          },
          gameObject())
          .SetUpdate(true);
    } else {
      // Without a win screen the session must still move on, as if it closed without a video.
      engine::Log::Warning("GameController: no win screen; going on to the next level");
      onClosed(false);
    }
  } else {
    DoNextLevel();
  }
  ResetBonus();
}

// The bonus flags are cleared at once, while the lose screen opens a second later, so a bonus
// granted on that screen survives until the next attempt.
void GameController::Lose() {
  ResetBonus();
  isOver = true;
  GameConfig* config = GameConfig::Instance();
  if (config && config->Int_before_screen) CheckAndShowAd(false);
  // Only the turn-limited mode records a failed attempt in its save data.
  if (LevelController::gameMode == GameMode::TurnBase)
    SaveController::turnBaseSaveData.FailedLevel(CurrentLevel());
  engine::Ref<GameController> self = this;
  engine::Tweens::DelayedCall(
      kLoseScreenDelay,
      [self] {
        GameController* controller = self.Get();
        // A restart within the delay has already cleared isOver.
        if (!controller || !controller->isOver) return;
        if (BasePopup* popup = controller->losePopup.Get())
          popup->Show();
        else
          engine::Log::Warning("GameController: no lose screen to show");
      },
      gameObject())
      .SetUpdate(true);
  StopFastForward();
}

void GameController::SkipLevel() { Win(false); }

// Leaves the bonus flags alone, so a bonus just granted reaches the new attempt;
// RestartLevelFromUi() is the variant that drops them first.
void GameController::RestartLevel(bool showInterstitialAds) {
  if (showInterstitialAds) CheckAndShowAd(false);
  isMoving = false;
  // Clearing isOver also stops a lose or win screen whose delay is still running.
  isOver = false;
  // The button stays hidden until ON_ACTIVE_LEVEL reports the new attempt as activated.
  if (LevelController::gameMode == GameMode::Normal) SetActive(restartButton, false);
  if (BasePopup* popup = losePopup.Get()) popup->Hide();
  if (LevelController* levels = LevelController::Instance()) {
    // Unloading has to come first: it picks scenes by name, so after the load it would take the
    // new level as well.
    levels->UnloadCurrentLevelScene();
    levels->LoadCurrentScene();
  } else if (!LaunchOptions::level.empty()) {
    // Offset 0 reopens the same level when it is played without a level controller.
    LaunchOptions::ReplaceLevelAlone(0);
  }
  StopFastForward();
}

void GameController::RestartLevelFromUi(bool showInterstitialAds) {
  ResetBonus();
  RestartLevel(showInterstitialAds);
}

// The level is unloaded and progress saved before the scene change. If the menu cannot be loaded,
// the level scene is already on its way out, so it has to be loaded again.
void GameController::GoToMainMenu() {
  StopFastForward();
  if (LevelController* levels = LevelController::Instance()) levels->UnloadCurrentLevelScene();
  engine::Log::Info("GameController: back to the main menu");
  ResetBonus();
  SaveController::Save();
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  if (!scenes.LoadScene(kMainMenuScene)) {
    // No home screen in this build: stay on the gameplay screen with the level reloaded.
    if (LevelController* levels = LevelController::Instance()) levels->LoadCurrentScene();
  }
}

// Does not advance progress itself: NextLevel() reads what PrepareNextLevel() and
// UpdateCurrentMap() have stored, so without those two calls the same content would load again.
void GameController::DoNextLevel() {
  if (LevelController* levels = LevelController::Instance())
    levels->NextLevel();
  else if (!LaunchOptions::level.empty())
    LaunchOptions::ReplaceLevelAlone(1);  // a level played alone goes on to the next one
  // Cleared after the load request, so the next level starts with a session that is neither moving
  // nor over.
  isMoving = false;
  isOver = false;
}

// Advances progress in the same order as Win(), but without analytics, ads or the win screen.
void GameController::ForceWin() {
  if (LevelController* levels = LevelController::Instance()) {
    levels->PrepareNextLevel();
    levels->UpdateCurrentMap();
  }
  StopFastForward();
  DoNextLevel();
}

// Each condition alone is enough to hold the ad back: ads removed, a rating dialog due soon, no
// configuration, or allow_bannerinter at 0.
void GameController::CheckAndShowAd(bool /*isWin*/) {
  if (NoAdsController::IsNoAds()) return;
  if (RatingController::WillSoonShowRatingDialog()) return;
  GameConfig* config = GameConfig::Instance();
  if (!config || config->allow_bannerinter == 0) return;
  ShowInterstitialAds();
}

void GameController::ShowInterstitialAds() {
  if (Tessel::AdsProvider* ads = Tessel::ServiceProvider::Ads())
    ads->ShowInter();
  else
    engine::Log::Info("GameController: no ad provider for an interstitial");
}

// The work happens in the callback handed to ShowRewardAds(). The analytics and ON_HINT_EARNED do
// not depend on this controller; only the restart does, hence the Ref.
void GameController::ShowAskHint() {
  engine::Ref<GameController> self = this;
  Utilities::ShowRewardAds([self] {
    const int level = CurrentLevel();
    if (AnalyticController* analytics = AnalyticController::Instance())
      analytics->LogEvent("Hint_RV_gameplay_screen", "level_id", level);
    AnalyticController::SendEventToAdjust(AnalyticController::GetAdjustToken("Hint_RV_gameplay_screen"));
    // Sent before the restart, so the hint is already recorded as earned when the level loads
    // again.
    EventSystemServiceStatic::DispatchAll(ON_HINT_EARNED);
    GameController* controller = self.Get();
    // A hint shows the solution from the untouched layout.
    if (controller && controller->levelActivated) controller->RestartLevel(false);
  });
}

void GameController::ShowHintButtonEffect(bool isShow) {
  HintButton* hint = hintButton.Get();
  if (!hint) return;
  if (isShow)
    hint->ActiveEffect();
  else
    hint->DisableEffect();
}

// Plays the opening on real time: the covering pose at once, "Open" after 0.3 s, and the
// animator's object switched off after 2 s. The delayed calls hold a Ref to the animator, which
// may be gone by then.
void GameController::RunIntro() {
  engine::Animator* animator = introAnimator.Get();
  if (!animator) return;
  animator->gameObject()->SetActive(true);
  animator->Play("Default", 0);
  if (engine::GameObject* mask = circleMask.Get()) mask->transform()->SetLocalScale({0, 0, 0});
  engine::Ref<engine::Animator> ref = introAnimator;
  engine::Tweens::DelayedCall(
      kOpenDelay,
      [ref] {
        if (engine::Animator* a = ref.Get()) a->Play("Open", 0);
      },
      gameObject())
      .SetUpdate(true);
  engine::Tweens::DelayedCall(
      kTransitionEnd,
      [ref] {
        if (engine::Animator* a = ref.Get()) a->gameObject()->SetActive(false);
      },
      gameObject())
      .SetUpdate(true);
}

void GameController::CloseIntro() {
  engine::Animator* animator = introAnimator.Get();
  if (!animator) return;
  // RunIntro() switches this object off when its transition ends, so it has to be active again
  // before "Close" can play.
  animator->gameObject()->SetActive(true);
  animator->Play("Close", 0);
}

// Swaps the top panel for the coming-soon panel and back. The GUI camera follows the panel, since
// Start() has turned it off by then.
void GameController::ShowComingSoon(bool isShow) {
  SetActive(topPanel, !isShow);
  SetActive(comingSoonPanel, isShow);
  SetActive(guiCam, isShow);
  if (!isShow) return;
  if (engine::GameObject* panel = comingSoonPanel.Get()) {
    // Starts from zero so that the bounce to full size, one second long, is seen on each showing.
    panel->transform()->SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(panel->transform(), 1.f, 1.0f).SetEase(engine::Ease::OutBounce);
  }
}

void GameController::ResetBonus() {
  isBonusTurn = false;
  isBonusSeconds = false;
}

// Runs on each load, restarts included. The campaign gets the building button, the other modes the
// home button; the restart button waits for OnActiveLevel().
void GameController::OnLoadScene() {
  const GameMode mode = LevelController::gameMode;
  const bool normal = mode == GameMode::Normal;
  SetActive(homeButton, !normal);
  SetActive(buildingButton, normal);
  SetActive(restartButton, false);
  if (!normal) {
    // The hint button is hidden outside the campaign; OnNewLevel() brings it back in Normal mode.
    if (HintButton* hint = hintButton.Get()) hint->gameObject()->SetActive(false);
    const int level = CurrentLevel();
    if (mode == GameMode::TurnBase) {
      if (TurnBaseNotifyText* banner = turnBaseNotifyText.Get()) banner->Load(level, GameMode::TurnBase);
    } else if (mode == GameMode::TimeChase) {
      if (TurnBaseNotifyText* banner = timeChaseNotifyText.Get()) banner->Load(level, GameMode::TimeChase);
    }
  }
  // A freshly loaded level is untouched, which is what lets ShowAskHint() skip its restart.
  levelActivated = false;
}

void GameController::OnActiveLevel() {
  if (LevelController::gameMode == GameMode::Normal) SetActive(restartButton, true);
  levelActivated = true;
}

// NextLevel() raises this event after its load, so it follows OnLoadScene(). A restart does not
// raise it, so a hint button hidden by OnActiveHint() stays hidden through restarts of the same
// level.
void GameController::OnNewLevel(int /*level*/) {
  if (LevelController::gameMode == GameMode::Normal)
    if (HintButton* hint = hintButton.Get()) hint->gameObject()->SetActive(true);
  ShowHintButtonEffect(false);
  levelActivated = false;
}

void GameController::OnActiveHint() {
  if (HintButton* hint = hintButton.Get()) hint->gameObject()->SetActive(false);
}
