#pragma once
// The full-screen tree panel with its two states: the introduction (tree button, home-screen
// trigger) and the progress state (the win screen after a full bar). It fades in and out, keeps
// the "panel open" flag the rating prompt reads, plays the forest music while open and runs the
// continuation given to ShowProgress once, when it hides.
#include <functional>

#include "platform/engine/Ref.h"
#include "widgets/BasePopup.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace ZudeDoz::Scripts {

namespace Controllers {
class DotsCameraSwitcher;
}
class IntroTreePanelState;
class ProgressTreePanelState;
class TreePanelBehavior;

class TreeResultPanel : public BasePopup {
 public:
  engine::Ref<Controllers::DotsCameraSwitcher> dotsCamera;
  engine::Ref<engine::Button> exit;
  engine::Ref<IntroTreePanelState> intro;
  engine::Ref<ProgressTreePanelState> progress;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  std::function<void()> callback;

  void Awake() override;
  void ShowIntro();
  void ShowProgress(std::function<void()> onClosed);
  // The progress state without a continuation (debug).
  void TestShow() { ShowProgress(nullptr); }
  void Hide() override;
  // The state shown now, or null.
  TreePanelBehavior* CurrentState() const;

 private:
  enum class State { None, Intro, Progress };
  void FadeIn(std::function<void()> onOpaque);
  State currentState_ = State::None;
};

}  // namespace ZudeDoz::Scripts
