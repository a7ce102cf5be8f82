#pragma once
// The screen after a won level, opened by GameController::Win. It pays the level's coins at once,
// offers to multiply them for a rewarded video (a count-down x5..x2 or a swinging roulette), flies
// coins into the counter, may ask about difficulty, runs the skin progress, and picks the popup
// shown on the way on (a new mode, a special offer or the tree panel). The continuation tells
// the game controller whether a rewarded video was watched.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "session/WinScreen.h"
#include "widgets/BasePopup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
namespace ZudeDoz::Scripts {
namespace Controllers {
class DotsIntro;
}
class TreeProgressBar;
class TreeResultPanel;
}  // namespace ZudeDoz::Scripts
namespace Tessel::CityBuildingModule {
class BuildingModuleIntro;
}
class PopupAddProgressSkin;
class RouletteHandler;

class PopupWin : public BasePopup, public WinScreen {
 public:
  engine::Ref<ZudeDoz::Scripts::TreeProgressBar> progressBar;
  engine::Ref<ZudeDoz::Scripts::TreeProgressBar> inGameProgressBar;
  engine::Ref<ZudeDoz::Scripts::Controllers::DotsIntro> intro;
  engine::Ref<ZudeDoz::Scripts::TreeResultPanel> panel;
  engine::Ref<engine::GameObject> rvMultiPanel;
  engine::Ref<RouletteHandler> rouletteHandler;
  engine::Ref<engine::Text> rouletteMultiText;
  engine::Ref<engine::Text> rouletteMultiCoinText;
  engine::Ref<engine::GameObject> rouletteMultiButton;
  engine::Ref<engine::Button> rouletteClaimBtn;
  engine::Ref<engine::GameObject> oldMultiButton;
  engine::Ref<engine::GameObject> multiButton;
  engine::Ref<engine::Text> multiText;
  engine::Ref<engine::Image> multiButtonImg;
  engine::Ref<engine::Image> adImg;
  // Button background and video-icon colours per multiplier 2, 3, 4, 5 (index = value - 2).
  std::vector<engine::Color> buttonColors;
  std::vector<engine::Color> adsIconColors;
  std::vector<engine::Ref<engine::Text>> successTitleTexts;
  engine::Ref<engine::Text> rewardCoinText;
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::GameObject> noThankButton;
  engine::Ref<engine::GameObject> coinPosition;
  engine::Ref<engine::GameObject> coinHolder;
  engine::Ref<engine::GameObject> coinPrefab;
  engine::Ref<engine::GameObject> coinTarget;
  engine::Ref<engine::GameObject> blockImg;
  engine::Ref<engine::GameObject> winPanel;
  engine::Ref<engine::GameObject> harderPanel;
  engine::Ref<engine::GameObject> harderSpine;
  engine::Ref<PopupAddProgressSkin> popupAddProgressSkin;
  engine::Ref<engine::GameObject> levelRewardPanel;
  engine::Ref<engine::Text> levelRewardText;
  engine::Ref<Tessel::CityBuildingModule::BuildingModuleIntro> buildingModuleIntro;
  // Buttons whose clicks run the handlers (the multiplier and no-thanks buttons are the objects above).
  engine::Ref<engine::Button> bringOnChallengeButton;
  engine::Ref<engine::Button> keepDifficultyButton;
  engine::Ref<engine::Button> homeButton;

  std::vector<std::string> successTitle{"Great job!", "You rock!", "Keep up!", "Excellent!"};
  int lastSuccessTitleIndex = 0;
  int currentReward = 0;
  int currentBonusMulti = 5;
  bool watchRVAds = false;
  bool noThanksPressed = false;
  bool haveRvMulti = false;

  void Show(std::function<void(bool)> callback) override;
  void LeavePopupWin(std::function<void()> callback);

  // Button handlers.
  void GainBonus();
  void StopRouletteAndClaim();
  void OnNextLevelBtnClick();
  // Back takes the no-thanks way once it is offered; before that the screen ignores it.
  bool OnBack() override;
  void OnBtnBringOnChallenge();
  void OnBtnKeepCurrentDifficulty();
  void GoHome();

  int GetReward() const;
  void UpdateTitleText();
  void UpdateButtonColor();
  void OnRouletteValueChange(int value);
  void ShakeCoin();
  bool CheckTreeAvailable();
  bool SetDelayForDotsTreeBar() const;
  // Coins sent flying by the latest coin animation.
  int CoinsFlown() const { return coinsFlown_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void RunChangeBonusCoroutine();
  engine::Coroutine ShowRoutine();
  engine::Coroutine BonusChangeRoutine();
  engine::Coroutine AddReward(bool addToSave, int from, int reward, std::function<void()> callback,
                              float delayComplete);
  void StartAddReward(bool addToSave, int from, int reward, float delayComplete);
  void ShowNoThanksLater();
  void OnAddCoinComplete();
  void NextLevel();
  void SetCoinText(int value);
  // Pays a bonus with no animation (the screen has moved on).
  static void PayQuietly(int coins);

  std::function<void(bool)> nextLevelCallback;
  engine::CoroutineHandle showCoroutine;
  engine::CoroutineHandle addCoinCoroutine;
  engine::CoroutineHandle bonusChangeCoroutine;
  engine::Tween noThanksDelay_;
  engine::Tween counterTween_;
  engine::Tween shakeTween_;
  int coinsFlown_ = 0;
};
