#pragma once
// The city screen's overlay: coin counter, star bar with the city level, home and back-to-play
// buttons, the collect-all button (a rewarded video that pays every ready spot twice) and the
// coin and star flights from the spots. Driven by BuildingModuleController.
#include <deque>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace engine {
class Button;
class Camera;
class Slider;
class Text;
}  // namespace engine
class ButtonTessel;

namespace Tessel::CityBuildingModule {

class CollectCoinsAnimation;
class UpgradeUIController;

class MainUIController : public engine::Component {
 public:
  static constexpr const char* StarsNeededStringPattern = "{0}/{1}";

  engine::Delegate<> CollectAllCoinsButtonPressed;

  engine::Ref<engine::Slider> _starsSlider;
  engine::Ref<engine::Text> _coinsCntText;
  engine::Ref<engine::Text> _starsCntText;
  engine::Ref<engine::Text> _levelNumberText;
  engine::Ref<engine::Button> _homeButton;
  engine::Ref<engine::Button> _returnToGameplayButton;
  float _fillTweenSpeed = 10;  // seconds of every counter animation
  engine::Ref<ButtonTessel> _collectAllCoins;
  engine::Ref<engine::Text> _coinsFromSpots;
  engine::Ref<UpgradeUIController> _upgradeUi;
  engine::Ref<CollectCoinsAnimation> _coinsAnimation;
  engine::Ref<CollectCoinsAnimation> _coinsAnimationHouse;
  engine::Ref<CollectCoinsAnimation> _starsAnimation;
  engine::Ref<engine::Camera> _gameCamera;

  UpgradeUIController* UpgradeUi() const;
  engine::Button* ReturnToGameplayButton() const;
  ButtonTessel* CollectAllCoinsButton() const;
  int DisplayedCoins() const { return _coinsNum; }
  size_t QueuedStarAnimations() const { return _addStarsSequence.size(); }

  void Initialize(int currentStarsNum, int starsNeededNum);
  void EnableCollectAllCoinsButton(bool enable, int coinsAmount);
  void UpdateCoinsNum();
  void UpdateStarsNum(int from, int to, int neededStarsNum, int setNewLevel = -1,
                      int setNewStarsNeededNum = -1);
  void PlayCollectCoinsAnim(engine::Transform* spot, std::function<void()> onComplete);
  void PlayCollectStarsAnim(engine::Transform* spot, std::function<void()> onComplete);
  void CollectAllCoins();
  void ReturnToHomeScene();
  void ReturnToGameplay();
  void ShowReturnToGameplayButton(bool show);

 private:
  // A spot's world position in the local units of a flight effect on the overlay.
  engine::Vec3 OverlayPoint(engine::Transform* spot, CollectCoinsAnimation* effect) const;
  void ShowStars(float value, int needed);
  void ShowFill(bool show);
  engine::Tween _coinsAddTween;
  std::deque<engine::Tween> _addStarsSequence;
  int _coinsNum = 0;
  bool wired_ = false;
};

}  // namespace Tessel::CityBuildingModule
