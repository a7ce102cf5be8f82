/*
 * Opens the panel in one of two states, fades it in and brings every way of closing together in
 * Hide. Each state gets a callback that leads back to Hide, and `currentState_` tells Hide which
 * state to close. The introduction starts together with the fade, while the progress state is
 * prepared before the panel is activated and starts once the panel is opaque. The continuation
 * waits in `callback` until Hide runs it.
 */
#include "impact/TreeResultPanel.h"

#include "audio/SoundController.h"
#include "impact/DotsCameraSwitcher.h"
#include "impact/DotsConstants.h"
#include "impact/IntroTreePanelState.h"
#include "impact/ProgressTreePanelState.h"
#include "impact/TreeUi.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

namespace ZudeDoz::Scripts {

namespace {
const bool kRegistered = engine::ComponentType<TreeResultPanel>("TreeResultPanel")
                             .Base<BasePopup>()
                             .Field("dotsCamera", &TreeResultPanel::dotsCamera)
                             .Field("exit", &TreeResultPanel::exit)
                             .Field("intro", &TreeResultPanel::intro)
                             .Field("progress", &TreeResultPanel::progress)
                             .Field("canvasGroup", &TreeResultPanel::canvasGroup)
                             .Register();
}  // namespace

void TreeResultPanel::Awake() { TreeUi::OnClick(exit, this, &TreeResultPanel::Hide); }

TreePanelBehavior* TreeResultPanel::CurrentState() const {
  if (currentState_ == State::Intro) return intro.Get();
  if (currentState_ == State::Progress) return progress.Get();
  return nullptr;
}

void TreeResultPanel::FadeIn(std::function<void()> onOpaque) {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) {
    // With no group to fade, the continuation runs at once; otherwise the progress state would
    // never start.
    if (onOpaque) onOpaque();
    return;
  }
  // An earlier fade would compete with the new one for the same alpha.
  engine::Tweens::Kill(static_cast<engine::Object*>(group));
  engine::Tween fade = engine::Tweens::Fade(group, 1, 0.5f).SetEase(engine::Ease::Linear).SetTarget(group);
  if (onOpaque) fade.OnComplete(std::move(onOpaque));
}

void TreeResultPanel::ShowIntro() {
  DotsConstants::SetPanelActive(true);
  currentState_ = State::Intro;
  gameObject()->SetActive(true);
  engine::Ref<TreeResultPanel> self = this;
  if (IntroTreePanelState* state = intro.Get())
    state->Show([self] {
      if (TreeResultPanel* p = self.Get()) p->Hide();
    });
  FadeIn(nullptr);
  if (SoundController* sound = SoundController::Instance()) sound->PlayForestBGM();
}

void TreeResultPanel::ShowProgress(std::function<void()> onClosed) {
  currentState_ = State::Progress;
  callback = std::move(onClosed);
  // Done before activation, so the state is already set up when the fade makes it visible.
  if (ProgressTreePanelState* state = progress.Get()) state->BeforeShow();
  gameObject()->SetActive(true);
  if (SoundController* sound = SoundController::Instance()) sound->PlayForestBGM();
  engine::Ref<TreeResultPanel> self = this;
  FadeIn([self] {
    TreeResultPanel* p = self.Get();
    // The panel may have been closed or destroyed since the fade began.
    if (!p || !p->gameObject()->ActiveSelf()) return;
    if (ProgressTreePanelState* state = p->progress.Get())
      state->Show([self] {
        if (TreeResultPanel* q = self.Get()) q->Hide();
      });
    engine::Tweens::DelayedCall(
        1.f,
        [self] {
          TreeResultPanel* q = self.Get();
          // Hide kills only the tweens on the canvas group, and this delay is not one of them, so
          // it checks for itself that the panel is still open. It fires about 1.5 s after opening:
          // 0.5 s of fade, then 1 s.
          if (!q || !q->gameObject()->ActiveSelf()) return;
          if (Controllers::DotsCameraSwitcher* cam = q->dotsCamera.Get()) cam->SetCameraForConfetti();
        },
        p);
  });
}

void TreeResultPanel::Hide() {
  DotsConstants::SetPanelActive(false);
  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    engine::Tweens::Kill(static_cast<engine::Object*>(group));
    // Back to clear, so that the next opening fades in from nothing.
    group->alpha = 0;
  }
  gameObject()->SetActive(false);
  // Must come before the reset to None, after which CurrentState answers null and the state would
  // not be hidden.
  if (TreePanelBehavior* state = CurrentState()) state->Hide();
  currentState_ = State::None;
  if (auto fn = std::move(callback)) {
    // A moved-from std::function has an unspecified value, hence the explicit null. Clearing it
    // before the call keeps the continuation from running twice if it leads back into Hide.
    callback = nullptr;
    fn();
  }
  if (SoundController* sound = SoundController::Instance()) sound->StopForestBGM();
  if (Controllers::DotsCameraSwitcher* cam = dotsCamera.Get()) cam->SetCanvasAsOverlay();
}

}  // namespace ZudeDoz::Scripts
