#pragma once
// The tree panel's progress state, opened by the win screen after a full bar: grows the tree by
// the growth per bar, offers the boost video now and then, and once the tree reaches 100 % lets
// the player plant it, plays the planting and shows the certificate.
#include <functional>
#include <string>

#include "impact/TreePanelBehavior.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class WebViewPanel;
}  // namespace engine

namespace ZudeDoz::Scripts {

class TreeProgressBar;

class ProgressTreePanelState : public engine::Component, public TreePanelBehavior {
 public:
  engine::Ref<engine::Button> rv, noThanks, tapToContinue, plantYourTree, close;
  engine::Ref<engine::ParticleSystem> confetti;
  engine::Ref<TreeProgressBar> inGameProgressBar, winProgressBar;
  engine::Ref<engine::GameObject> centerTree;
  engine::Ref<engine::Image> shine, light;
  engine::Ref<engine::Image> progressTree;
  engine::Ref<engine::Text> progressText, titleText, subtext;
  engine::Ref<engine::Animator> waterAnimator;
  std::string prefab;  // certificate web-view template
  engine::Ref<engine::WebViewPanel> view;
  int currentProgress = 0;
  engine::Tween dispose;
  std::function<void()> callback;
  engine::CoroutineHandle thread;
  bool boosterShown = false;

  void Awake() override;
  void BeforeShow() override;
  void Show(std::function<void()> callback) override;
  void Hide() override;
  // Boost button: a rewarded video; a completed one grows the tree by the boost.
  void GetBoost();
  // Plant button: stores the planting, then the planting animation and the certificate.
  void FinishAnimation();

 private:
  engine::Coroutine Growth(int amount);
  engine::Coroutine Planting();
  void OfferBoost();
  void FillTree(int from, int to, float seconds);
  void ShareStep();
  void RunCallback();
  void DestroyView();
  engine::Tween noThanksDelay_;
};

}  // namespace ZudeDoz::Scripts
