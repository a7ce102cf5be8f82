/*
 * Shows the city overlay's counters and star bar and turns button presses into calls on
 * BuildingModule, the ad provider and a delegate. Initialize sets the displayed values at once and
 * hooks up the listeners; afterwards UpdateCoinsNum counts from the number on screen to the stored
 * total, while UpdateStarsNum queues its animations so that they run one after another. Coin and
 * star flights start from a spot's world position converted into the effect's own local space.
 * Callbacks that can run later hold an engine Ref to the component and test it first, since it may
 * be gone by then.
 */
#include "city/MainUIController.h"

#include <fmt/format.h>

#include <cmath>

#include "city/BuildingModule.h"
#include "city/BuildingModuleUserData.h"
#include "city/CityAnalytics.h"
#include "city/CollectCoinsAnimation.h"
#include "city/UpgradeUIController.h"
#include "framework/DeviceChecker.h"
#include "framework/ServiceProvider.h"
#include "monetization/AdsProvider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "widgets/ButtonTessel.h"

namespace Tessel::CityBuildingModule {
namespace {
using Self = MainUIController;
// Nothing reads this constant; registering the component is a side effect of its initialiser
// during static initialisation.
const bool kRegistered = engine::ComponentType<Self>("MainUIController")
                             .Field("_starsSlider", &Self::_starsSlider)
                             .Field("_coinsCntText", &Self::_coinsCntText)
                             .Field("_starsCntText", &Self::_starsCntText)
                             .Field("_levelNumberText", &Self::_levelNumberText)
                             .Field("_homeButton", &Self::_homeButton)
                             .Field("_returnToGameplayButton", &Self::_returnToGameplayButton)
                             .Field("_fillTweenSpeed", &Self::_fillTweenSpeed)
                             .Field("_collectAllCoins", &Self::_collectAllCoins)
                             .Field("_coinsFromSpots", &Self::_coinsFromSpots)
                             .Field("_upgradeUi", &Self::_upgradeUi)
                             .Field("_coinsAnimation", &Self::_coinsAnimation)
                             .Field("_coinsAnimationHouse", &Self::_coinsAnimationHouse)
                             .Field("_starsAnimation", &Self::_starsAnimation)
                             .Field("_gameCamera", &Self::_gameCamera)
                             .Register();

void SetText(const engine::Ref<engine::Text>& ref, std::string text) {
  if (engine::Text* t = ref.Get()) t->SetText(std::move(text));
}
}  // namespace

UpgradeUIController* MainUIController::UpgradeUi() const { return _upgradeUi.Get(); }
engine::Button* MainUIController::ReturnToGameplayButton() const { return _returnToGameplayButton.Get(); }
ButtonTessel* MainUIController::CollectAllCoinsButton() const { return _collectAllCoins.Get(); }

// The fill graphic is switched off at zero stars instead of being left to the slider's value
// alone.
void MainUIController::ShowFill(bool show) {
  engine::Slider* slider = _starsSlider.Get();
  if (!slider) return;
  if (engine::RectTransform* fill = slider->fillRect.Get()) fill->gameObject()->SetActive(show);
}

void MainUIController::ShowStars(float value, int needed) {
  // The text rounds up while the bar keeps the fraction: 3.2 of 10 reads "4/10" with the bar at
  // 0.32. A needed count of 0 or less shows a full bar and avoids the division.
  SetText(_starsCntText, fmt::format("{}/{}", static_cast<int>(std::ceil(value)), needed));
  if (engine::Slider* slider = _starsSlider.Get()) slider->SetValue(needed > 0 ? value / needed : 1.f);
}

void MainUIController::Initialize(int current, int needed) {
  // _coinsNum is the number on screen, not the player's balance; UpdateCoinsNum later counts on
  // from it.
  _coinsNum = BuildingModuleUserData::CoinsNum;
  SetText(_levelNumberText, std::to_string(BuildingModuleUserData::LevelNum()));
  SetText(_coinsCntText, std::to_string(BuildingModuleUserData::CoinsNum));
  SetText(_starsCntText, fmt::format("{}/{}", current, needed));
  if (engine::Slider* slider = _starsSlider.Get()) {
    // The cast keeps this from being an integer division: 5 of 20 gives 0.25, not 0.
    slider->SetValue(needed > 0 ? static_cast<float>(current) / needed : 1.f);
    // wired_ is still false here on the first call and is set further down, so repeated calls
    // refresh the values without adding a second set of listeners.
    if (!wired_) {
      engine::Ref<Self> self(this);
      slider->onValueChanged.Add([self](float v) {
        if (Self* s = self.Get()) s->ShowFill(v != 0);
      });
    }
  }
  // On the first call the value was set before the listener existed, so the fill's visibility has
  // to be set directly.
  ShowFill(current != 0);
  if (!wired_) {
    wired_ = true;
    if (auto* b = _homeButton.Get()) b->onClick.Add(this, &Self::ReturnToHomeScene);
    if (auto* b = _returnToGameplayButton.Get()) b->onClick.Add(this, &Self::ReturnToGameplay);
    if (auto* b = _collectAllCoins.Get()) b->onClick.Add(this, &Self::CollectAllCoins);
  }
  if (DeviceChecker::IphoneXorNewer())
    if (engine::Slider* slider = _starsSlider.Get()) {
      engine::Vec3 p = slider->transform()->LocalPosition();
      slider->transform()->SetLocalPosition({p.x, p.y - 45, p.z});
    }
}

void MainUIController::ReturnToHomeScene() { BuildingModule::ReturnToGameScene(false); }
void MainUIController::ReturnToGameplay() { BuildingModule::ReturnToGameScene(true); }

void MainUIController::ShowReturnToGameplayButton(bool show) {
  if (auto* b = _returnToGameplayButton.Get()) b->gameObject()->SetActive(show);
}

void MainUIController::EnableCollectAllCoinsButton(bool enable, int coinsAmount) {
  // The label shows the doubled payout, so 150 waiting coins read "300". It is updated even when
  // the button is being hidden.
  SetText(_coinsFromSpots, std::to_string(2 * coinsAmount));
  if (auto* b = _collectAllCoins.Get()) b->gameObject()->SetActive(enable);
}

void MainUIController::CollectAllCoins() {
  AdsProvider* ads = ServiceProvider::Ads();
  if (!ads) return;
  engine::Ref<Self> self(this);
  ads->ShowRV("", [self](bool completed) {
    Self* s = self.Get();
    // An unfinished video pays nothing and leaves the button in place for another try.
    if (!completed || !s) return;
    if (auto* flight = s->_coinsAnimation.Get()) flight->PlayCollectAnimation();
    if (auto* b = s->_collectAllCoins.Get()) b->gameObject()->SetActive(false);
    // No coins are credited here: the subscribers of this delegate have to do it. The button is
    // hidden first, so the same offer cannot be pressed again meanwhile.
    s->CollectAllCoinsButtonPressed.Invoke();
    CityAnalytics::Send("BC_collect_X2coins_RV");
    CityAnalytics::SendToTokenAttribution("BC_collect_X2coins_RV");
  });
}

void MainUIController::UpdateCoinsNum() {
  // A running count is stopped and the new one starts from what is on screen. If the counter has
  // reached 120 on its way to 200 and the total becomes 250, it goes on from 120 to 250 without a
  // jump.
  _coinsAddTween.Kill();
  engine::Ref<Self> self(this);
  _coinsAddTween = engine::Tweens::Number(
                       static_cast<float>(_coinsNum), static_cast<float>(BuildingModuleUserData::CoinsNum),
                       _fillTweenSpeed,
                       [self](float v) {
                         Self* s = self.Get();
                         if (!s) return;
                         s->_coinsNum = static_cast<int>(std::ceil(v));
                         SetText(s->_coinsCntText, std::to_string(s->_coinsNum));
                       },
                       this)
                       .SetEase(engine::Ease::Linear);
}

void MainUIController::UpdateStarsNum(int from, int to, int needed, int setNewLevel,
                                      int setNewStarsNeededNum) {
  engine::Ref<Self> self(this);
  // The tween is built at once but held back until its turn, so from, to and needed must describe
  // the bar as it will stand when the earlier queued animations are done.
  engine::Tween tween = engine::Tweens::Number(
                            static_cast<float>(from), static_cast<float>(to), _fillTweenSpeed,
                            [self, needed](float v) {
                              if (Self* s = self.Get()) {
                                s->ShowFill(true);
                                s->ShowStars(v, needed);
                              }
                            },
                            this)
                            .SetEase(engine::Ease::Linear);
  tween.OnComplete([self, setNewLevel, setNewStarsNeededNum] {
    Self* s = self.Get();
    if (!s) return;
    // -1 means the level stays. Otherwise the bar first fills under the old target, then resets: 8
    // to 10 of 10 with new level 4 and new target 15 ends as level 4, "0/15" and an empty bar.
    // Stars beyond the old target need a further call that starts from 0.
    if (setNewLevel != -1) {
      SetText(s->_levelNumberText, std::to_string(setNewLevel));
      SetText(s->_starsCntText, "0/" + std::to_string(setNewStarsNeededNum));
      if (engine::Slider* slider = s->_starsSlider.Get()) slider->SetValue(0);
      s->ShowFill(false);
    }
    // The finished tween is still at the front and must leave before the next is started; the
    // queue's size is what tells UpdateStarsNum whether something is playing.
    if (!s->_addStarsSequence.empty()) s->_addStarsSequence.pop_front();
    if (!s->_addStarsSequence.empty()) s->_addStarsSequence.front().Play();
  });
  tween.Pause();
  _addStarsSequence.push_back(tween);
  // A size of 1 means nothing was ahead of this tween, so no completion callback would ever start
  // it.
  if (_addStarsSequence.size() == 1) tween.Play();
}

engine::Vec3 MainUIController::OverlayPoint(engine::Transform* spot, CollectCoinsAnimation* effect) const {
  // The assigned camera wins over the main one. If the camera, the canvas or the spot is missing,
  // the flight uses the effect's own start position.
  engine::Camera* camera = _gameCamera.Get() ? _gameCamera.Get() : engine::Camera::Main();
  auto* rect = effect->GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  if (!camera || !canvas || !spot) return effect->StartPos();
  const engine::Vec3 screen = camera->WorldToScreenPoint(spot->Position());
  const engine::Vec2 onCanvas = canvas->ScreenToCanvas(screen.xy());
  // The inverse takes the canvas point into the effect's local units, so its offset and scale on
  // the canvas are accounted for.
  const engine::Vec2 local = rect->LocalToCanvas().Inverse().Apply(onCanvas);
  return {local.x, local.y, 0};
}

void MainUIController::PlayCollectCoinsAnim(engine::Transform* spot, std::function<void()> onComplete) {
  CollectCoinsAnimation* original = _coinsAnimationHouse.Get();
  if (!original) {
    // With no effect assigned, the continuation runs at once, so a caller that waits for the
    // flight is not left hanging.
    if (onComplete) onComplete();
    return;
  }
  engine::Transform* parent = original->transform()->Parent();
  // Each coin flight gets its own copy, so flights from several spots can overlap. The copy shares
  // the original's parent and is marked to destroy itself before it starts.
  CollectCoinsAnimation* clone = engine::Resources::Instantiate(original, parent);
  if (!clone) return;
  clone->_autoDestroy = true;
  clone->gameObject()->SetActive(true);
  clone->PlayCollectAnimation(OverlayPoint(spot, clone), std::move(onComplete));
}

void MainUIController::PlayCollectStarsAnim(engine::Transform* spot, std::function<void()> onComplete) {
  CollectCoinsAnimation* stars = _starsAnimation.Get();
  if (!stars) {
    if (onComplete) onComplete();
    return;
  }
  stars->gameObject()->SetActive(true);
  // Unlike the coin flights, this reuses the one assigned effect, so every star flight runs on the
  // same object.
  stars->PlayCollectAnimation(OverlayPoint(spot, stars), std::move(onComplete));
}

}  // namespace Tessel::CityBuildingModule
