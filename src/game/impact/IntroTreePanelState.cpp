/*
 * Runs the introduction screen from Show to Hide. Show either starts the timed first visit or puts
 * up the start button with the tree and its bar. Tapping start runs the explanation coroutine,
 * which ends by running the stored callback and, shortly after, dispatching the play event on the
 * bus. The video work is delegated to IntroVideo, built afresh from this component's fields by
 * Pieces; moved_ carries what StartExplanation changed over to Hide, which undoes it.
 */
#include "impact/IntroTreePanelState.h"

#include "framework/EventSystemServiceStatic.h"
#include "impact/CertificateView.h"
#include "impact/DotsConstants.h"
#include "impact/DotsEventsController.h"
#include "impact/IntroVideo.h"
#include "impact/TreeProgressBar.h"
#include "impact/TreeUi.h"
#include "platform/device/VideoPlayer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VideoImage.h"
#include "platform/ui/WebViewPanel.h"

namespace ZudeDoz::Scripts {
namespace {
const bool kRegistered = engine::ComponentType<IntroTreePanelState>("IntroTreePanelState")
                             .Field("start", &IntroTreePanelState::start)
                             .Field("exit", &IntroTreePanelState::exit)
                             .Field("bar", &IntroTreePanelState::bar)
                             .Field("player", &IntroTreePanelState::player)
                             .Field("videoTexture", &IntroTreePanelState::videoTexture)
                             .Field("introPosition", &IntroTreePanelState::introPosition)
                             .Field("treeContent", &IntroTreePanelState::treeContent)
                             .Field("impactClip", &IntroTreePanelState::impactClip)
                             .Field("prefab", &IntroTreePanelState::prefab)
                             .Field("exitVideoPos", &IntroTreePanelState::exitVideoPos)
                             .Field("exitDefaultPos", &IntroTreePanelState::exitDefaultPos)
                             .Register();

engine::RectTransform* RectOf(const engine::Ref<engine::Button>& b) {
  engine::Button* button = b.Get();
  return button ? button->GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

IntroVideo IntroTreePanelState::Pieces() const {
  return IntroVideo{start, exit, player, videoTexture, exitVideoPos, exitDefaultPos, impactClip};
}

void IntroTreePanelState::Awake() {
  // Remembered before anything moves the button: the first visit puts it at introPosition, and
  // Hide returns it here.
  if (engine::RectTransform* rt = RectOf(start)) cashedPosition = rt->anchoredPosition;
  TreeUi::OnClick(start, this, &IntroTreePanelState::StartImpact);
}

void IntroTreePanelState::Show(std::function<void()> cb) {
  callback = std::move(cb);
  gameObject()->SetActive(true);
  if (!DotsConstants::FirstIntroStarted()) {
    // Written before the video plays, so a first visit that is cut short isn't repeated; the next
    // Show takes the branch below.
    engine::Prefs::SetInt(DotsConstants::DotsFirstIntro, 1);
    TreeUi::Show(exit, false);
    TreeUi::Show(start, false);
    // DotsProgressInro tests this value for 1 before it plays the bar's introduction.
    engine::Prefs::SetInt(DotsConstants::DotsAllowShowProgressIntro, 1);
    if (engine::GameObject* place = introPosition.Get())
      if (engine::RectTransform* rt = RectOf(start))
        if (auto* target = place->GetComponent<engine::RectTransform>())
          rt->SetAnchoredPosition(target->anchoredPosition);
    StartCoroutine(IntroVideo::FirstIntro(Pieces()));
    return;
  }
  TreeUi::Show(start, true);
  Pieces().ShowPicture(false);
  for (const auto& go : treeContent) TreeUi::Show(go, true);
  if (TreeProgressBar* b = bar.Get()) {
    b->gameObject()->SetActive(true);
    b->SetProgressImmediatelyIntroBar();
  }
}

void IntroTreePanelState::StartImpact() {
  DotsEventsController::SendLearnMore();
  TreeUi::Show(start, false);
  StartCoroutine(Explanation());
}

engine::Coroutine IntroTreePanelState::Explanation() {
  // Kept in a member because the coroutine doesn't restore the layout itself; Hide does, and it
  // may come before the wait is over.
  moved_ = Pieces().StartExplanation();
  cashedExitParent = moved_.exitParent;
  co_await engine::WaitForSeconds(IntroVideo::EXPLANATION_SECONDS);
  DotsEventsController::Send(DotsConstants::Events::DE_finish_explanation_video);
  RunCallbackAndPlay();
}

void IntroTreePanelState::RunCallbackAndPlay() {
  // A copy is called, so the callback may replace or clear the member without destroying the
  // function that is running.
  if (auto cb = callback) cb();
  // The home screen above starts play; it listens on the bus.
  engine::Tweens::DelayedCall(
      0.2f, [] { EventSystemServiceStatic::DispatchAll(DotsConstants::ON_TREE_INTRO_PLAY, {}); });
}

// Also works when no explanation was started: moved_ is then empty, and PutBack leaves the
// picture's layout alone. Clearing moved_ afterwards keeps a later Hide from applying an old
// layout.
void IntroTreePanelState::Hide() {
  if (engine::RectTransform* rt = RectOf(start)) rt->SetAnchoredPosition(cashedPosition);
  Pieces().PutBack(moved_);
  moved_ = {};
  gameObject()->SetActive(false);
  TreeUi::Show(start, false);
  // Show leaves the exit button alone on later visits, so it has to be left visible here.
  TreeUi::Show(exit, true);
}

// Ends the same way as the timed explanation, but when the page is closed instead of after 40 s.
// If no page could be opened, nothing happens and the callback isn't run.
void IntroTreePanelState::ShowVideo() {
  engine::WebViewPanel* v = Controllers::CertificateView::OpenVideoPage(prefab);
  if (!v) return;
  view = v;
  engine::Ref<IntroTreePanelState> self = this;
  v->Model().closed.Add([self] {
    IntroTreePanelState* s = self.Get();
    if (!s) return;
    if (engine::WebViewPanel* page = s->view.Get())
      engine::Destroy(page->gameObject()->transform()->Root()->gameObject());
    s->RunCallbackAndPlay();
  });
}

}  // namespace ZudeDoz::Scripts
