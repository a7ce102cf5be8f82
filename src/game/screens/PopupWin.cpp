/*
 * Pays the win reward, offers to multiply it for a rewarded ad, and then leads on to whatever
 * comes next. Show saves the base reward at once, so the coin animation only replays it;
 * ShowRoutine then starts either the roulette or a falling multiplier. The player leaves through
 * GainBonus or OnNextLevelBtnClick, which exclude each other through watchRVAds and
 * noThanksPressed. Both run AddReward, whose end goes through OnAddCoinComplete to NextLevel and
 * LeavePopupWin. Delayed work holds a Ref to the popup because it may be destroyed meanwhile.
 */
#include "screens/PopupWin.h"

#include <algorithm>

#include "analytics/AnalyticController.h"
#include "audio/SoundController.h"
#include "city/BuildingModuleIntro.h"
#include "config/GameConfig.h"
#include "impact/DotsConstants.h"
#include "impact/DotsIntro.h"
#include "impact/TreeProgressBar.h"
#include "impact/TreeResultPanel.h"
#include "impact/TreeRules.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AdHelper.h"
#include "screens/PopupSpecialOffer.h"
#include "screens/PopupUnlockNewMode.h"
#include "screens/RouletteHandler.h"
#include "session/GameController.h"
#include "session/LevelController.h"
#include "skins/PopupAddProgressSkin.h"
#include "skins/SkinLoader.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupWin>("PopupWin")
                             .Base<BasePopup>()
                             .Field("progressBar", &PopupWin::progressBar)
                             .Field("inGameProgressBar", &PopupWin::inGameProgressBar)
                             .Field("intro", &PopupWin::intro)
                             .Field("panel", &PopupWin::panel)
                             .Field("rvMultiPanel", &PopupWin::rvMultiPanel)
                             .Field("rouletteHandler", &PopupWin::rouletteHandler)
                             .Field("rouletteMultiText", &PopupWin::rouletteMultiText)
                             .Field("rouletteMultiCoinText", &PopupWin::rouletteMultiCoinText)
                             .Field("rouletteMultiButton", &PopupWin::rouletteMultiButton)
                             .Field("rouletteClaimBtn", &PopupWin::rouletteClaimBtn)
                             .Field("oldMultiButton", &PopupWin::oldMultiButton)
                             .Field("multiButton", &PopupWin::multiButton)
                             .Field("multiText", &PopupWin::multiText)
                             .Field("multiButtonImg", &PopupWin::multiButtonImg)
                             .Field("adImg", &PopupWin::adImg)
                             .Field("buttonColors", &PopupWin::buttonColors)
                             .Field("adsIconColors", &PopupWin::adsIconColors)
                             .Field("successTitleTexts", &PopupWin::successTitleTexts)
                             .Field("rewardCoinText", &PopupWin::rewardCoinText)
                             .Field("coinText", &PopupWin::coinText)
                             .Field("noThankButton", &PopupWin::noThankButton)
                             .Field("coinPosition", &PopupWin::coinPosition)
                             .Field("coinHolder", &PopupWin::coinHolder)
                             .Field("coinPrefab", &PopupWin::coinPrefab)
                             .Field("coinTarget", &PopupWin::coinTarget)
                             .Field("blockImg", &PopupWin::blockImg)
                             .Field("winPanel", &PopupWin::winPanel)
                             .Field("harderPanel", &PopupWin::harderPanel)
                             .Field("harderSpine", &PopupWin::harderSpine)
                             .Field("popupAddProgressSkin", &PopupWin::popupAddProgressSkin)
                             .Field("levelRewardPanel", &PopupWin::levelRewardPanel)
                             .Field("levelRewardText", &PopupWin::levelRewardText)
                             .Field("buildingModuleIntro", &PopupWin::buildingModuleIntro)
                             .Field("bringOnChallengeButton", &PopupWin::bringOnChallengeButton)
                             .Field("keepDifficultyButton", &PopupWin::keepDifficultyButton)
                             .Field("homeButton", &PopupWin::homeButton)
                             .Register();

// Used when the config gives no usable range: the draw is then from 16 up to 24.
constexpr int kFallbackRewardMin = 16;
constexpr int kFallbackRewardMaxExclusive = 25;
// Preference key that is set to 1 when the building intro is due, so that it comes up only once.
constexpr const char* kIntroBuildingModule = "IntroBuildingModule";

void SetActive(const engine::Ref<engine::GameObject>& ref, bool on) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& ref, const std::string& text) {
  if (engine::Text* t = ref.Get()) t->SetText(text);
}
void LogEvent(const std::string& name) {
  if (AnalyticController* analytics = AnalyticController::Instance()) analytics->LogEvent(name);
}
int CurrentLevel() {
  LevelController* levels = LevelController::Instance();
  return levels ? levels->CurrentLevel() : 0;
}
// A missing button is skipped, and a click that arrives after the popup is gone does nothing.
void BindClick(engine::Button* button, PopupWin* popup, void (PopupWin::*handler)()) {
  if (!button) return;
  button->onClick.Add([self = engine::Ref<PopupWin>(popup), handler] {
    if (PopupWin* p = self.Get()) (p->*handler)();
  });
}
engine::Button* ButtonOn(const engine::Ref<engine::GameObject>& ref) {
  engine::GameObject* go = ref.Get();
  return go ? go->GetComponent<engine::Button>() : nullptr;
}
}  // namespace

void PopupWin::Awake() {
  BindClick(ButtonOn(multiButton), this, &PopupWin::GainBonus);
  BindClick(rouletteClaimBtn.Get(), this, &PopupWin::StopRouletteAndClaim);
  BindClick(ButtonOn(noThankButton), this, &PopupWin::OnNextLevelBtnClick);
  BindClick(bringOnChallengeButton.Get(), this, &PopupWin::OnBtnBringOnChallenge);
  BindClick(keepDifficultyButton.Get(), this, &PopupWin::OnBtnKeepCurrentDifficulty);
  BindClick(homeButton.Get(), this, &PopupWin::GoHome);
}

void PopupWin::OnDestroy() {
  // Stops the delayed button, the coin counter and the target's shake, which would otherwise run
  // on after the popup.
  noThanksDelay_.Kill();
  counterTween_.Kill();
  shakeTween_.Kill();
}

// In normal mode each call draws a new random amount, so Show calls it once and keeps the result
// in currentReward; a second call could disagree with what was paid. The other modes use a
// configured reward, or 20 without a config.
int PopupWin::GetReward() const {
  GameConfig* config = GameConfig::Instance();
  const int level = CurrentLevel();
  switch (LevelController::gameMode) {
    case GameMode::TurnBase:
      return config ? config->GetRewardTurnBaseLevel(level) : 20;
    case GameMode::TimeChase:
      return config ? config->GetRewardTimeChaseLevel(level) : 20;
    case GameMode::Normal: {
      int r = 0;
      // The range needs both ends. With fewer entries r stays 0 and the fallback below takes over,
      // as it does when the configured range yields 0 or less.
      if (config && config->levelRewardRange.size() >= 2)
        r = engine::Random::Range(config->levelRewardRange[0], config->levelRewardRange[1]);
      if (r <= 0) r = engine::Random::Range(kFallbackRewardMin, kFallbackRewardMaxExclusive);
      return r;
    }
    default:
      return 20;
  }
}

void PopupWin::UpdateTitleText() {
  if (successTitle.empty()) return;
  const int n = static_cast<int>(successTitle.size());
  int index = engine::Random::Range(0, n);
  // Tries up to five more draws to avoid the previous title. The limit also ends the loop when
  // there is just one title. With two equally likely titles, a repeat survives all six draws once
  // in 64 times.
  for (int retry = 0; retry < 5 && index == lastSuccessTitleIndex; ++retry)
    index = engine::Random::Range(0, n);
  for (auto& t : successTitleTexts) SetText(t, successTitle[static_cast<size_t>(index)]);
  lastSuccessTitleIndex = index;
}

void PopupWin::UpdateButtonColor() {
  // The colours start at the x2 step: x2 uses entry 0 and x5 entry 3. A multiplier outside the
  // list leaves the colours as they are.
  const int i = currentBonusMulti - 2;
  if (i < 0 || i >= static_cast<int>(buttonColors.size())) return;
  if (engine::Image* img = multiButtonImg.Get()) img->color = buttonColors[static_cast<size_t>(i)];
  if (engine::Image* img = adImg.Get(); img && i < static_cast<int>(adsIconColors.size()))
    img->color = adsIconColors[static_cast<size_t>(i)];
}

void PopupWin::SetCoinText(int value) { SetText(coinText, std::to_string(value)); }

void PopupWin::Show(std::function<void(bool)> callback) {
  GameConfig* config = GameConfig::Instance();
  const GameMode mode = LevelController::gameMode;

  SetActive(winPanel, true);
  SetActive(harderPanel, false);
  // Written before the reward is added, so the label starts from the old balance. With 100 coins
  // and a reward of 20 it shows 100 while the save goes to 120, and the counter later runs from
  // 100 to 120.
  SetCoinText(SaveController::coin);

  UpdateTitleText();

  currentReward = GetReward();
  // Doubled before it is paid, logged or multiplied, so an ad bonus builds on the doubled amount:
  // 18 becomes 36, and x5 of that is 180.
  if (SaveController::isX2Coin) {
    currentReward *= 2;
    SetText(rewardCoinText, "+" + std::to_string(currentReward) + " (x2)");
  } else {
    SetText(rewardCoinText, "+" + std::to_string(currentReward));
  }

  // Paid here and not at the end of the animation, so leaving early, for instance through GoHome,
  // costs the player nothing.
  SaveController::AddCoin(currentReward);
  AnalyticController::LogResourceEvent(sdk::ResourceFlow::Source, "Coin", currentReward, "Reward",
                                       "WinLevel");

  if (SoundController* sound = SoundController::Instance()) sound->PlayWinSound();
  if (auto* bar = progressBar.Get()) bar->Upgrade();
  if (auto* bar = inGameProgressBar.Get()) bar->SetProgressImmediately();

  BasePopup::Show();
  SetActive(multiButton, true);
  SetActive(noThankButton, false);
  // Both flags are cleared for the new showing; either one left set would make GainBonus and
  // OnNextLevelBtnClick return at once.
  noThanksPressed = false;
  watchRVAds = false;
  nextLevelCallback = std::move(callback);
  // The falling multiplier starts from 5, and UpdateButtonColor below picks its colour from this
  // value.
  currentBonusMulti = 5;
  SetText(multiText, "x5");

  const bool roulette = config && config->roulette_rv_placement;
  SetActive(oldMultiButton, !roulette);
  SetActive(rouletteMultiButton, roulette);
  if (RouletteHandler* wheel = rouletteHandler.Get())
    wheel->onValueChange = [self = engine::Ref<PopupWin>(this)](int value) {
      if (PopupWin* p = self.Get()) p->OnRouletteValueChange(value);
    };
  // Disabled until RunChangeBonusCoroutine starts the wheel, so there is no claim before it turns.
  if (engine::Button* claim = rouletteClaimBtn.Get()) claim->SetInteractable(false);
  UpdateButtonColor();
  SetActive(levelRewardPanel, false);

  if (mode == GameMode::Normal)
    haveRvMulti = true;
  else if (mode == GameMode::TimeChase)
    haveRvMulti = config ? config->timeChaseConfig.enableRV_Multi : false;
  else if (mode == GameMode::TurnBase)
    haveRvMulti = config ? config->turnBaseConfig.enableRV_Multi : false;
  SetActive(rvMultiPanel, haveRvMulti);
  // With no multiplier to offer there is nothing to choose, so the popup presses on by itself
  // after half a second. The refusal button never appears in this case.
  if (!haveRvMulti) {
    engine::Tweens::DelayedCall(
        0.5f,
        [self = engine::Ref<PopupWin>(this)] {
          if (PopupWin* p = self.Get()) p->OnNextLevelBtnClick();
        },
        this)
        .SetUpdate(true);
  }

  // A routine left from an earlier showing would start the bonus too early for this one.
  if (showCoroutine) StopCoroutine(showCoroutine);
  showCoroutine = StartCoroutine(ShowRoutine());
}

engine::Coroutine PopupWin::ShowRoutine() {
  SetActive(blockImg, true);
  // Ends a coin run left over from an earlier showing, whose completion would otherwise move this
  // one on to the next level.
  if (addCoinCoroutine) {
    StopCoroutine(addCoinCoroutine);
    addCoinCoroutine = {};
  }
  // Waits three seconds instead of one when the tree rules ask for time for the progress bar; the
  // bonus starts only afterwards.
  co_await engine::WaitForSeconds(SetDelayForDotsTreeBar() ? 3.f : 1.f);
  SetActive(blockImg, false);
  if (haveRvMulti) RunChangeBonusCoroutine();
}

void PopupWin::ShowNoThanksLater() {
  GameConfig* config = GameConfig::Instance();
  const float delay = static_cast<float>(config ? config->rv_no_thanks_delay : 2);
  // Drops a pending call from before, which would bring the button up ahead of the new delay.
  noThanksDelay_.Kill();
  noThanksDelay_ = engine::Tweens::DelayedCall(
                       delay,
                       [self = engine::Ref<PopupWin>(this)] {
                         PopupWin* p = self.Get();
                         // Checked again when the delay ends, as the popup may by then be showing
                         // a mode without a multiplier.
                         if (p && p->haveRvMulti) SetActive(p->noThankButton, true);
                       },
                       this)
                       .SetUpdate(true);
}

void PopupWin::RunChangeBonusCoroutine() {
  GameConfig* config = GameConfig::Instance();
  if (config && config->roulette_rv_placement) {
    // Only one kind of bonus runs: with the roulette on, the falling multiplier below is never
    // started.
    if (engine::Button* claim = rouletteClaimBtn.Get()) claim->SetInteractable(true);
    if (RouletteHandler* wheel = rouletteHandler.Get()) wheel->StartRotate();
    ShowNoThanksLater();
    return;
  }
  if (bonusChangeCoroutine) StopCoroutine(bonusChangeCoroutine);
  ShowNoThanksLater();
  bonusChangeCoroutine = StartCoroutine(BonusChangeRoutine());
}

// Shows x5 for three seconds and then drops one step a second: x4 at 3 s, x3 at 4 s, x2 at 5 s. It
// ends a second later and leaves x2 on offer.
engine::Coroutine PopupWin::BonusChangeRoutine() {
  co_await engine::WaitForSeconds(3.f);
  while (true) {
    --currentBonusMulti;
    UpdateButtonColor();
    if (engine::GameObject* button = multiButton.Get()) {
      engine::Transform* t = button->transform();
      // Stops tweens still running on the button's transform, so they do not pull against the new
      // bounce.
      engine::Tweens::Kill(t);
      engine::Sequence bounce = engine::Tweens::NewSequence();
      bounce.Append(engine::Tweens::Scale(t, 1.3f, 0.1f))
          .Append(engine::Tweens::Scale(t, 1.0f, 0.1f))
          .Append(engine::Tweens::Scale(t, 1.03f, 0.05f))
          .Append(engine::Tweens::Scale(t, 1.0f, 0.05f))
          .SetTarget(button);
    }
    SetText(multiText, "x" + std::to_string(currentBonusMulti));
    co_await engine::WaitForSeconds(0.3f);
    co_await engine::WaitForSeconds(0.7f);
    // Tested after the step has been shown, so the countdown from 5 stops at 2 and does not reach
    // 1.
    if (currentBonusMulti <= 2) break;
  }
  // Clears the handle, so a later start does not try to stop a routine that has already finished.
  bonusChangeCoroutine = {};
}

void PopupWin::OnRouletteValueChange(int value) {
  currentBonusMulti = value;
  SetText(rouletteMultiText, "Claim x" + std::to_string(value));
  // Shows the coins the ad would add: a value of 3 on a reward of 20 reads 60, on top of the 20
  // already paid.
  SetText(rouletteMultiCoinText, std::to_string(value * currentReward));
}

void PopupWin::StopRouletteAndClaim() {
  RouletteHandler* wheel = rouletteHandler.Get();
  if (!wheel) return;
  // The wheel has to stand still before its value is read, or the claim could be for a different
  // multiplier from the one it stops on.
  wheel->StopRotate();
  wheel->RunCompleteAnim();
  currentBonusMulti = wheel->GetValue();
  // Prevents a second claim during the 0.7 seconds left for the closing animation.
  if (engine::Button* claim = rouletteClaimBtn.Get()) claim->SetInteractable(false);
  engine::Tweens::DelayedCall(
      0.7f,
      [self = engine::Ref<PopupWin>(this)] {
        if (PopupWin* p = self.Get()) p->GainBonus();
      },
      this)
      .SetUpdate(true);
}

// Pays and logs a bonus without flying coins or counter, for an ad that ends after the screen has
// moved on.
void PopupWin::PayQuietly(int coins) {
  SaveController::AddCoin(coins);
  AnalyticController::LogResourceEvent(sdk::ResourceFlow::Source, "Coin", coins, "Reward", "RV");
}

void PopupWin::GainBonus() {
  // One multiplier per showing, and none once the screen is moving on without it.
  if (watchRVAds || noThanksPressed) return;
  // Fixed at the press: the multiplier may go on falling while the ad is prepared or shown, and
  // the player gets the one that was tapped.
  const int m = currentBonusMulti;
  GameConfig* config = GameConfig::Instance();
  const bool roulette = config && config->roulette_rv_placement;
  engine::Ref<PopupWin> self = this;
  AdHelper::ShowRewardAds([self, m, roulette] {
    PopupWin* p = self.Get();
    // Logged before the popup is looked at, so the ad is counted even when the popup is gone.
    if (roulette) {
      LogEvent("Roulette_rv");
    } else {
      if (AnalyticController* analytics = AnalyticController::Instance())
        analytics->LogEvent("Desc_RV", "game_mode", GameModeName(LevelController::gameMode));
      AnalyticController::SendEventToAdjust(AnalyticController::GetAdjustToken("Desc_RV"));
    }
    if (!p) return;
    int bonus = p->currentReward * m;
    // A multiplier of 0 would pay nothing for the ad, so the plain reward is paid instead.
    if (bonus == 0) bonus = p->currentReward;
    // The state is tested again because the player may have refused, or the popup may have been
    // hidden, while the ad was pending. The coins are still paid, but the animation and the way to
    // the next level are not started a second time.
    if (!p->IsShowing() || p->watchRVAds || p->noThanksPressed) {
      PayQuietly(bonus);
      return;
    }
    // Set before the coins start, which shuts out both the refusal button and a second bonus;
    // NextLevel also passes it to the callback.
    p->watchRVAds = true;
    SetActive(p->multiButton, false);
    SetActive(p->rouletteMultiButton, false);
    SetText(p->rewardCoinText, "+" + std::to_string(p->currentReward * m));
    // The base reward is already in the balance and only the bonus is added: a reward of 20 at x3
    // gives 20 from Show and 60 here, 80 in all.
    p->StartAddReward(true, SaveController::coin, bonus, 1.f);
  });
}

void PopupWin::OnNextLevelBtnClick() {
  if (noThanksPressed || watchRVAds) return;
  noThanksPressed = true;
  // Show has already saved this reward, so nothing is added here; the counter starts below the
  // balance by that amount and climbs to it.
  StartAddReward(false, SaveController::coin - currentReward, currentReward, 1.f);
}

void PopupWin::StartAddReward(bool addToSave, int from, int reward, float delayComplete) {
  // Only one coin run may be active, since each one ends by moving on to the next level.
  if (addCoinCoroutine) StopCoroutine(addCoinCoroutine);
  engine::Ref<PopupWin> self = this;
  addCoinCoroutine = StartCoroutine(AddReward(
      addToSave, from, reward,
      [self] {
        if (PopupWin* p = self.Get()) p->OnAddCoinComplete();
      },
      delayComplete));
}

engine::Coroutine PopupWin::AddReward(bool addToSave, int from, int reward, std::function<void()> callback,
                                      float delayComplete) {
  // Saved before the animation starts, so the coins are kept if it is cut short.
  if (addToSave) {
    SaveController::AddCoin(reward);
    AnalyticController::LogResourceEvent(sdk::ResourceFlow::Source, "Coin", reward, "Reward", "RV");
  }
  // The number of flying coins follows the reward only between 10 and 20: a reward of 5 sends 10
  // coins, 36 sends 20.
  const int n = std::clamp(reward, 10, 20);
  coinsFlown_ = 0;

  counterTween_.Kill();
  // Read after AddCoin, so the counter ends on the real balance.
  const int to = SaveController::coin;
  engine::Ref<PopupWin> self = this;
  // The length is matched to the coins. With 20 of them the counter takes 1.5 s, while the last
  // coin starts at about 0.95 s and lands half a second later.
  counterTween_ = engine::Tweens::Number(
                      static_cast<float>(from), static_cast<float>(to), 0.5f + 0.05f * n,
                      [self](float v) {
                        if (PopupWin* p = self.Get()) p->SetCoinText(static_cast<int>(v));
                      },
                      this)
                      .SetEase(engine::Ease::InQuad)
                      .OnComplete([self, to] {
                        // Ends on the exact integer, as a float holds whole numbers exactly only
                        // up to 16,777,216.
                        if (PopupWin* p = self.Get()) p->SetCoinText(to);
                      });

  for (int i = 0; i < n; ++i) {
    // Looked up again on each pass, because the routine sleeps between coins and the objects may
    // vanish meanwhile.
    engine::GameObject* prefab = coinPrefab.Get();
    engine::GameObject* holder = coinHolder.Get();
    engine::Transform* start = coinPosition.Get() ? coinPosition.Get()->transform() : nullptr;
    engine::Transform* target = coinTarget.Get() ? coinTarget.Get()->transform() : nullptr;
    // Without a prefab or holder no coins fly, but the waits still run, so the screen moves on at
    // the same pace.
    if (prefab && holder) {
      if (engine::GameObject* coin = engine::Resources::Instantiate(prefab, holder->transform())) {
        ++coinsFlown_;
        coin->SetActive(true);
        engine::Transform* t = coin->transform();
        if (start) t->SetPosition(start->Position());
        engine::Tweens::Scale(t, 0.7f, 0.3f);
        // With no target the coin stays where it is and is destroyed after the same half second.
        engine::Vec3 end = target ? target->Position() : t->Position();
        engine::Ref<engine::GameObject> coinRef = coin;
        engine::Tweens::Move(t, end, 0.5f).SetEase(engine::Ease::InQuad).OnComplete([self, coinRef] {
          if (PopupWin* p = self.Get()) p->ShakeCoin();
          if (SoundController* sound = SoundController::Instance()) sound->PlayAddCoin();
          // The coin removes itself on landing, even if the popup is gone by then.
          if (engine::GameObject* c = coinRef.Get()) engine::Destroy(c);
        });
      }
    }
    co_await engine::WaitForSeconds(0.05f);
  }
  co_await engine::WaitForSeconds(delayComplete);
  // Cleared before the callback, so nothing it starts tries to stop this routine while it is still
  // running.
  addCoinCoroutine = {};
  if (callback) callback();
}

void PopupWin::ShakeCoin() {
  engine::Transform* target = coinTarget.Get() ? coinTarget.Get()->transform() : nullptr;
  if (!target) return;
  shakeTween_.Kill();
  // Coins land every 0.05 s but a shake lasts 0.2 s, so each landing cuts off the one before.
  // Without the reset to 1, the next shake would start from a half-grown target.
  target->SetLocalScale({1, 1, 1});
  shakeTween_ = engine::Tweens::Scale(target, 1.3f, 0.2f).OnComplete([ref = coinTarget] {
    if (engine::GameObject* t = ref.Get()) t->transform()->SetLocalScale({1, 1, 1});
  });
}

void PopupWin::OnAddCoinComplete() {
  GameConfig* config = GameConfig::Instance();
  // The difficulty question comes at one exact point: with the setting at 10 it appears when the
  // highest level is 11.
  if (LevelController::gameMode == GameMode::Normal && config && config->Show_difficulty_pop_up &&
      SaveController::highestLevel == config->Show_difficulty_pop_up_level + 1) {
    SetActive(winPanel, false);
    SetActive(harderPanel, true);
    SetActive(harderSpine, true);
    SkinLoader::ShowWornSkin(harderSpine.Get());
    // The chain pauses here; the two buttons of this panel call NextLevel themselves.
    return;
  }
  NextLevel();
}

void PopupWin::OnBtnBringOnChallenge() {
  LogEvent("Difficulty_tap_yes");
  NextLevel();
}

void PopupWin::OnBtnKeepCurrentDifficulty() {
  LogEvent("Difficulty_tap_no");
  NextLevel();
}

void PopupWin::GoHome() {
  if (GameController* game = GameController::Instance()) game->GoToMainMenu();
}

void PopupWin::NextLevel() {
  engine::Ref<PopupWin> self = this;
  // Everything after the skin progress popup is packed into one function, because that popup
  // decides when it runs. Without the popup it runs at once.
  auto continuation = [self] {
    PopupWin* p = self.Get();
    if (!p) return;
    // Challenges and the timed chase return to the main menu, so they skip the next-level callback
    // and the building intro.
    if (LevelController::gameMode != GameMode::Normal) {
      p->LeavePopupWin([] {
        if (GameController* game = GameController::Instance()) game->GoToMainMenu();
      });
      return;
    }
    // Called through a copy, so the function stays alive even if the call shows this popup again
    // and replaces the member.
    if (auto callback = p->nextLevelCallback) callback(p->watchRVAds);
    p->Hide();
    GameConfig* config = GameConfig::Instance();
    const int unlockLevel = config ? config->BuildingModuleUnlockLevel : 4;
    const bool serverEnabled = config && config->ServerBuildingModuleEnabled == "1";
    // Three conditions must hold: the level is reached, the server switch is "1", and the intro
    // has not been marked as shown. With the fallback of 4, the highest level must be at least 5.
    if (SaveController::highestLevel - 1 >= unlockLevel && serverEnabled &&
        engine::Prefs::GetInt(kIntroBuildingModule, 0) == 0) {
      engine::Prefs::SetInt(kIntroBuildingModule, 1);
      if (auto* buildingIntro = p->buildingModuleIntro.Get()) buildingIntro->Show();
    }
    if (auto* bar = p->progressBar.Get()) bar->SetProgressImmediately();
    // The next level has already been started by the callback above, so there is nothing left to
    // call back.
    p->LeavePopupWin(nullptr);
    if (auto* dots = p->intro.Get()) dots->Show();
  };
  if (PopupAddProgressSkin* skins = popupAddProgressSkin.Get())
    skins->CheckAndShow(continuation);
  else
    continuation();
}

// Picks what follows the win, in order of priority: a newly unlocked challenge, then the timed
// chase, then the special offer together with the tree panel. The two announcements return without
// calling the callback; they occur only in normal mode, where NextLevel passes none.
void PopupWin::LeavePopupWin(std::function<void()> callback) {
  const int h = SaveController::highestLevel;
  GameConfig* config = GameConfig::Instance();
  if (LevelController::gameMode == GameMode::Normal && config) {
    const int turnLevels = LevelController::GetTotalLevel(GameMode::TurnBase);
    for (int t = 1; t <= turnLevels; ++t) {
      // The first match wins, so if several challenges unlock at the same level only the lowest is
      // announced.
      if (config->IsTurnBaseLevelUnlocking(h, t)) {
        if (PopupUnlockNewMode* popup = PopupUnlockNewMode::Instance()) popup->Show(GameMode::TurnBase, t);
        return;
      }
    }
    if (h == config->timeChaseConfig.levelUnlockTimeChaseMode) {
      if (PopupUnlockNewMode* popup = PopupUnlockNewMode::Instance()) popup->Show(GameMode::TimeChase, 1);
      return;
    }
    const int s = config->level_show_special_offer;
    if (PopupSpecialOffer* offer = PopupSpecialOffer::Instance()) {
      // With the setting at 10, the full offer opens when the highest level is 11, and bundle 3
      // alone at 12, 15, 18 and so on. Neither returns, so the tree check still follows.
      if (s == h - 1)
        offer->Show();
      else if (s < h - 1 && h % 3 == 0)
        offer->ShowOnlyThirdPackage();
    }
  }
  if (CheckTreeAvailable()) {
    ZudeDoz::Scripts::DotsConstants::SetPanelActive(true);
    if (auto* tree = panel.Get()) {
      // The callback goes to the tree panel instead of running here; without a panel it runs
      // directly, so the way to the menu is not lost.
      tree->ShowProgress(std::move(callback));
    } else if (callback) {
      callback();
    }
    Hide();
    return;
  }
  if (callback) callback();
}

// Answers true once for each time the progress reaches 100 while the feature is not completed,
// because it resets the stored progress as it answers. Calling it just to look would use up the
// showing.
bool PopupWin::CheckTreeAvailable() {
  if (engine::Prefs::GetInt(ZudeDoz::Scripts::DotsConstants::DotsProgressCheckMark,
                            ZudeDoz::Scripts::DotsConstants::DotsProgressCheckMarkDefault) >= 100 &&
      engine::Prefs::GetInt(ZudeDoz::Scripts::DotsConstants::DotsFeatureCompleted, 0) == 0) {
    engine::Prefs::SetInt(ZudeDoz::Scripts::DotsConstants::DotsProgressCheckMark,
                          ZudeDoz::Scripts::DotsConstants::DotsProgressCheckMarkDefault);
    return true;
  }
  return false;
}

bool PopupWin::SetDelayForDotsTreeBar() const { return ZudeDoz::Scripts::TreeRules::WinWaitsForBar(); }

bool PopupWin::OnBack() {
  // Back counts as a refusal only while the refusal button is visible; before that it does
  // nothing, and true is returned either way.
  if (engine::GameObject* button = noThankButton.Get(); button && button->ActiveInHierarchy())
    OnNextLevelBtnClick();
  return true;
}
