/*
 * Runs the in-game introduction from its first video to the entrance of the progress bar. Show
 * marks it as started and plays the first part; the start button leads to the explanation, which
 * rearranges screen pieces and closes by itself after a fixed time. The exit button, the end of
 * the explanation and the closing of the web page all meet in CloseImpact, which undoes the
 * rearrangement, hides this object and hands over to the bar.
 */
#include "impact/DotsIntro.h"

#include "audio/SoundController.h"
#include "impact/CertificateView.h"
#include "impact/DotsConstants.h"
#include "impact/DotsEventsController.h"
#include "impact/IntroVideo.h"
#include "impact/TreeProgressBar.h"
#include "impact/TreeRules.h"
#include "impact/TreeUi.h"
#include "platform/device/VideoPlayer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/VideoImage.h"
#include "platform/ui/WebViewPanel.h"

namespace ZudeDoz::Scripts::Controllers {
namespace {
const bool kRegistered = engine::ComponentType<DotsIntro>("DotsIntro")
                             .Field("bar", &DotsIntro::bar)
                             .Field("player", &DotsIntro::player)
                             .Field("videoTexture", &DotsIntro::videoTexture)
                             .Field("start", &DotsIntro::start)
                             .Field("exit", &DotsIntro::exit)
                             .Field("barCanvas", &DotsIntro::barCanvas)
                             .Field("impactClip", &DotsIntro::impactClip)
                             .Field("prefab", &DotsIntro::prefab)
                             .Field("exitVideoPos", &DotsIntro::exitVideoPos)
                             .Field("exitDefaultPos", &DotsIntro::exitDefaultPos)
                             .Register();
}  // namespace

// Bundles the current references afresh for each use, so IntroVideo works on this component's
// objects without the component keeping a second set.
IntroVideo DotsIntro::Pieces() const {
  return IntroVideo{start, exit, player, videoTexture, exitVideoPos, exitDefaultPos, impactClip};
}

void DotsIntro::Awake() {
  TreeUi::OnClick(exit, this, &DotsIntro::CloseImpact);
  TreeUi::OnClick(start, this, &DotsIntro::StartImpact);
}

bool DotsIntro::LetShowBar() const {
  // The stored flag keeps the answer true once the introduction has been started.
  return TreeRules::InGameIntroDue() || DotsConstants::FirstIntroStarted();
}
bool DotsIntro::IsFirstOpen() const { return !DotsConstants::FirstIntroStarted(); }

void DotsIntro::Show() {
  if (!TreeRules::InGameIntroDue()) return;
  // Stored before anything plays, so an introduction that is cut short still counts as started.
  engine::Prefs::SetInt(DotsConstants::DotsFirstIntro, 1);
  DotsConstants::SetPanelActive(true);
  gameObject()->SetActive(true);
  if (SoundController* sound = SoundController::Instance()) sound->PlayForestBGM();
  TreeUi::Show(exit, false);
  TreeUi::Show(start, false);
  StartCoroutine(IntroVideo::FirstIntro(Pieces()));
}

void DotsIntro::StartImpact() {
  if (engine::Button* b = exit.Get()) {
    // Clearing first leaves CloseImpact as the only handler, so one tap cannot close twice.
    b->onClick.Clear();
    TreeUi::OnClick(exit, this, &DotsIntro::CloseImpact);
  }
  DotsEventsController::SendLearnMore();
  TreeUi::Show(start, false);
  StartCoroutine(Explanation());
}

engine::Coroutine DotsIntro::Explanation() {
  // Keeps what was moved, since CloseImpact needs it to put the pieces back.
  moved_ = Pieces().StartExplanation();
  cashedExitParent = moved_.exitParent;
  co_await engine::WaitForSeconds(IntroVideo::EXPLANATION_SECONDS);
  // Sent only when the full time has passed; the exit button goes straight to CloseImpact without
  // it.
  DotsEventsController::Send(DotsConstants::Events::DE_finish_explanation_video);
  CloseImpact();
}

void DotsIntro::CloseImpact() {
  DotsConstants::SetPanelActive(false);
  Pieces().PutBack(moved_);
  // Emptied so that a later close does not put the same pieces back again.
  moved_ = {};
  if (SoundController* sound = SoundController::Instance()) sound->StopForestBGM();
  engine::CanvasGroup* group = barCanvas.Get();
  // Hidden before PreSet, so the bar is prepared unseen and then fades in.
  if (group) group->alpha = 0;
  gameObject()->SetActive(false);
  TreeProgressBar* b = bar.Get();
  if (!b) return;
  b->PreSet();
  // With no canvas group there is nothing to fade, so the bar's animation starts at once.
  if (!group) {
    b->TryShowIntroAnimation();
    return;
  }
  // The bar's entrance outlives this (now inactive) object: its tweens belong to the bar.
  engine::Ref<TreeProgressBar> barRef = b;
  engine::Ref<engine::CanvasGroup> groupRef = group;
  // Ends 1.2 s after closing, 0.2 s of delay plus 1 s of fade. The callback holds references and
  // tests them again, as the bar or its group may be gone by then.
  engine::Tweens::Fade(group, 1, 1.f).SetDelay(0.2f).SetTarget(b).OnComplete([barRef, groupRef] {
    if (engine::CanvasGroup* g = groupRef.Get()) g->alpha = 1;
    if (TreeProgressBar* tb = barRef.Get()) tb->TryShowIntroAnimation();
  });
}

void DotsIntro::ShowVideo() {
  engine::WebViewPanel* v = CertificateView::OpenVideoPage(prefab);
  if (!v) return;
  view = v;
  // The page can outlast this component, so the handler looks it up again instead of capturing a
  // bare pointer.
  engine::Ref<DotsIntro> self = this;
  v->Model().closed.Add([self] {
    DotsIntro* d = self.Get();
    if (!d) return;
    d->CloseImpact();
    // Destroys from the root, because the web view is only one part of the screen made from the
    // template.
    if (engine::WebViewPanel* page = d->view.Get()) engine::Destroy(page->transform()->Root()->gameObject());
  });
}

}  // namespace ZudeDoz::Scripts::Controllers
