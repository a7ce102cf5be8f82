/*
 * Shows the tree growing after a win, offers a rewarded boost and, at full growth, leads through
 * planting to the certificate page. BeforeShow must come first: it reads the stored percentage
 * into currentProgress, which Show then raises and saves. From there Growth animates and ends in
 * OfferBoost, and an accepted boost runs Growth again; a full tree waits for the plant button,
 * whose tap leads through Planting to ShareStep. The buttons that leave the panel run the stored
 * callback and then Hide, which resets it for the next win.
 */
#include "impact/ProgressTreePanelState.h"

#include <cmath>

#include "audio/SoundController.h"
#include "framework/ServiceProvider.h"
#include "impact/CertificateView.h"
#include "impact/DotsConstants.h"
#include "impact/DotsEventsController.h"
#include "impact/TreeProgressBar.h"
#include "impact/TreeRules.h"
#include "impact/TreeUi.h"
#include "monetization/AdsProvider.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sdk/core/IsoTime.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WebViewPanel.h"

namespace ZudeDoz::Scripts {
namespace {
using P = ProgressTreePanelState;
const bool kRegistered = engine::ComponentType<P>("ProgressTreePanelState")
                             .Field("rv", &P::rv)
                             .Field("noThanks", &P::noThanks)
                             .Field("tapToContinue", &P::tapToContinue)
                             .Field("plantYourTree", &P::plantYourTree)
                             .Field("close", &P::close)
                             .Field("confetti", &P::confetti)
                             .Field("inGameProgressBar", &P::inGameProgressBar)
                             .Field("winProgressBar", &P::winProgressBar)
                             .Field("centerTree", &P::centerTree)
                             .Field("shine", &P::shine)
                             .Field("light", &P::light)
                             .Field("progressTree", &P::progressTree)
                             .Field("progressText", &P::progressText)
                             .Field("titleText", &P::titleText)
                             .Field("subtext", &P::subtext)
                             .Field("waterAnimator", &P::waterAnimator)
                             .Field("prefab", &P::prefab)
                             .Register();

int GrowthPerBar() { return DotsConstants::Remote::GetIncreasePercentage(); }
void SetText(const engine::Ref<engine::Text>& ref, const std::string& text) {
  if (engine::Text* t = ref.Get()) t->SetText(text);
}
std::string Percent(int value) { return std::to_string(value) + "%"; }
void ScaleTo(const engine::Ref<engine::Image>& ref, float to, float seconds, engine::Ease ease) {
  if (engine::Image* image = ref.Get())
    engine::Tweens::Scale(image->transform(), to, seconds).SetEase(ease).SetTarget(image->gameObject());
}
// The sounds start at 0, 0.7, 1.4 and 2.1 s, so the last falls just after the 2 s the callers wait
// for the watering.
void PlayWater(engine::Object* owner) {
  for (int i = 0; i < 4; ++i)
    engine::Tweens::DelayedCall(
        0.7f * static_cast<float>(i),
        [] {
          if (SoundController* sound = SoundController::Instance()) sound->PlayWater();
        },
        owner);
}
}  // namespace

void ProgressTreePanelState::Awake() {
  if (engine::Button* b = close.Get())
    b->onClick.Add([self = engine::Ref<P>(this)] {
      P* s = self.Get();
      if (!s) return;
      // The page goes first, so it is already gone when the callback runs; the DestroyView in Hide
      // then finds nothing to do.
      s->DestroyView();
      DotsEventsController::SendLeaveShareScreen();
      s->RunCallback();
      s->Hide();
    });
  auto closeAndHide = [self = engine::Ref<P>(this)] {
    if (P* s = self.Get()) {
      s->RunCallback();
      s->Hide();
    }
  };
  if (engine::Button* b = noThanks.Get()) b->onClick.Add(closeAndHide);
  if (engine::Button* b = tapToContinue.Get()) b->onClick.Add(closeAndHide);
  TreeUi::OnClick(rv, this, &P::GetBoost);
  TreeUi::OnClick(plantYourTree, this, &P::FinishAnimation);
}

void ProgressTreePanelState::RunCallback() {
  // Calls a copy, so the callback may set a new one without destroying the function being run.
  if (auto cb = callback) cb();
}

// Puts up the state before this win's growth. With 40 stored and a growth of 10 it shows 40% and a
// fill of 0.4, and Show later saves 50.
void ProgressTreePanelState::BeforeShow() {
  gameObject()->SetActive(true);
  currentProgress = DotsConstants::Percents();
  // Without a title for this percentage the texts keep what they had.
  if (std::optional<TreeTitle> title = TreeRules::TitleFor(currentProgress, GrowthPerBar())) {
    SetText(titleText, title->title);
    SetText(subtext, title->subtitle);
    TreeUi::Show(subtext, title->showSubtitle);
  }
  const bool full = TreeRules::ReachesFull(currentProgress + GrowthPerBar());
  if (full) TreeUi::Show(waterAnimator, false);
  SetText(progressText, Percent(currentProgress));
  if (engine::Image* tree = progressTree.Get()) tree->SetFill(static_cast<float>(currentProgress) / 100.f);
  // Every button starts hidden; each later step reveals only those that apply to it.
  for (auto* button : {&rv, &noThanks, &tapToContinue, &plantYourTree, &close}) TreeUi::Show(*button, false);
}

void ProgressTreePanelState::Show(std::function<void()> cb) {
  callback = std::move(cb);
  gameObject()->SetActive(true);
  const int grown = currentProgress + GrowthPerBar();
  // Saved before the animation, so leaving halfway loses no growth. currentProgress keeps the old
  // value, because the animation starts from it.
  engine::Prefs::SetInt(DotsConstants::DotsProgressPercents, grown);
  // A full tree skips Growth and the boost offer; its last stretch is animated by Planting, once
  // the player taps the plant button.
  if (TreeRules::ReachesFull(grown)) {
    TreeUi::Show(plantYourTree, true);
    TreeUi::Show(waterAnimator, false);
    return;
  }
  TreeUi::Show(waterAnimator, true);
  thread = StartCoroutine(Growth(GrowthPerBar()));
}

// Moves the picture and the number side by side over the same time. The picture takes a fraction
// and the text a rounded percentage: from 40 to 50, a value of 44.6 reads 45%. The number is
// capped at the target and written once more at the end, so it finishes exactly there.
void ProgressTreePanelState::FillTree(int from, int to, float seconds) {
  if (engine::Image* tree = progressTree.Get())
    engine::Tweens::Fill(tree, static_cast<float>(to) / 100.f, seconds).SetTarget(tree->gameObject());
  engine::Ref<P> self = this;
  engine::Tweens::Number(
      static_cast<float>(from), static_cast<float>(to), seconds,
      [self, to](float v) {
        if (P* s = self.Get())
          SetText(s->progressText, Percent(std::min(to, static_cast<int>(std::lround(v)))));
      },
      this)
      .OnComplete([self, to] {
        if (P* s = self.Get()) SetText(s->progressText, Percent(to));
      });
}

// Takes 4.7 s in all: 0.2 s of pause, 2 s of watering, 1 s of filling and 1.5 s of glow before
// OfferBoost. Runs once for the win and again for a boost, with a different amount.
engine::Coroutine ProgressTreePanelState::Growth(int amount) {
  co_await engine::WaitForSeconds(0.2f);
  if (engine::Animator* can = waterAnimator.Get()) can->SetTrigger("Play");
  PlayWater(this);
  co_await engine::WaitForSeconds(2.f);
  ScaleTo(shine, 1, 1, engine::Ease::InOutBack);
  FillTree(currentProgress, currentProgress + amount, 1.f);
  co_await engine::WaitForSeconds(1.f);
  ScaleTo(light, 1, 1, engine::Ease::Flash);
  // The second run after a boost finds dispose set and doesn't stack another spin on the glow. A
  // full relative turn at constant speed ends where it began, so the restart can't be seen.
  if (engine::Image* glow = light.Get(); glow && !dispose) {
    dispose = engine::Tweens::Rotate(glow->transform(), -360, 4.f, engine::RotateMode::FastBeyond360)
                  .SetRelative()
                  .SetEase(engine::Ease::Linear)
                  .SetLoops(-1, engine::LoopType::Restart)
                  .SetTarget(glow->gameObject());
  }
  co_await engine::WaitForSeconds(1.5f);
  // Cleared first, so that GetBoost doesn't try to stop a coroutine that has run its course.
  thread = {};
  OfferBoost();
}

void ProgressTreePanelState::OfferBoost() {
  const BoostDecision d =
      TreeRules::DecideBoost(engine::Prefs::GetInt(DotsConstants::DE_boost_tree_RV_offer_currentTimes, 0),
                             currentProgress, DotsConstants::Remote::DE_boost_percentages(),
                             DotsConstants::Remote::DE_boost_tree_RV_offer(), boosterShown);
  // The countdown is saved whether or not the offer is made, so it carries over to later wins.
  engine::Prefs::SetInt(DotsConstants::DE_boost_tree_RV_offer_currentTimes, d.countdown);
  if (!d.offer) {
    TreeUi::Show(tapToContinue, true);
    return;
  }
  TreeUi::Show(rv, true);
  // A timer left from an earlier offer must not reveal the button for this one.
  noThanksDelay_.Kill();
  noThanksDelay_ = engine::Tweens::DelayedCall(
                       1.5f,
                       [self = engine::Ref<P>(this)] {
                         P* s = self.Get();
                         // Not after the boost was taken meanwhile.
                         if (s && s->rv.Get() && s->rv.Get()->gameObject()->ActiveSelf())
                           TreeUi::Show(s->noThanks, true);
                       },
                       this)
                       .SetUpdate(true);
}

void ProgressTreePanelState::GetBoost() {
  Tessel::AdsProvider* ads = Tessel::ServiceProvider::Ads();
  if (!ads) {
    engine::Log::Warning("Tree boost: no ad provider");
    return;
  }
  // The answer comes after the ad, when the panel may be gone. Without a reward nothing is
  // changed, and the offer stays as it was.
  ads->ShowRV("", [self = engine::Ref<P>(this)](bool rewarded) {
    P* s = self.Get();
    if (!rewarded || !s) return;
    ScaleTo(s->light, 0, 1, engine::Ease::Flash);
    DotsEventsController::SendBoostRv();
    // Read again because Show has already saved this win's growth. With 40 grown to 50 and a boost
    // of 15, it saves 65 and Growth animates from 50.
    s->currentProgress = DotsConstants::Percents();
    const int boost = DotsConstants::Remote::DE_boost_percentages();
    engine::Prefs::SetInt(DotsConstants::DotsProgressPercents, s->currentProgress + boost);
    // Two growths at once would fight over the same picture and number.
    if (s->thread) s->StopCoroutine(s->thread);
    s->boosterShown = true;
    s->thread = s->StartCoroutine(s->Growth(boost));
    // Available at once, so the player needn't wait for the boosted growth to finish.
    TreeUi::Show(s->tapToContinue, true);
    TreeUi::Show(s->rv, false);
    TreeUi::Show(s->noThanks, false);
  });
}

void ProgressTreePanelState::FinishAnimation() {
  if (SoundController* sound = SoundController::Instance()) sound->PlantTree();
  DotsEventsController::SendPlantTree();
  engine::Prefs::SetInt(DotsConstants::DotsFeatureCompleted, 1);
  // The first ten characters of the ISO time are the date alone, in UTC.
  engine::Prefs::SetString(DotsConstants::DE_planted_date, sdk::UtcNowIso().substr(0, 10));
  // Planting is final: on disk before anything can fail.
  engine::Prefs::Save();
  // Hidden at once, so a second tap can't plant and report the tree again.
  TreeUi::Show(plantYourTree, false);
  thread = StartCoroutine(Planting());
}

engine::Coroutine ProgressTreePanelState::Planting() {
  // The growth bar and the texts belong to the unfinished tree, so they make way before the last
  // watering.
  TreeUi::Show(inGameProgressBar, false);
  TreeUi::Show(waterAnimator, true);
  SetText(titleText, "");
  TreeUi::Show(subtext, false);
  co_await engine::WaitForSeconds(0.2f);
  if (engine::Animator* can = waterAnimator.Get()) can->SetTrigger("Play");
  PlayWater(this);
  co_await engine::WaitForSeconds(2.f);
  ScaleTo(shine, 1, 1, engine::Ease::InOutBack);
  // The target is 100 itself and not the saved sum: with 95 and a growth of 10, 105 is saved but
  // the display stops at 100%.
  FillTree(currentProgress, 100, 1.f);
  if (engine::GameObject* tree = centerTree.Get())
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(tree->transform(), 1.05f, 0.5f).SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::Scale(tree->transform(), 1.f, 0.5f).SetEase(engine::Ease::Linear))
        .SetTarget(tree);
  co_await engine::WaitForSeconds(1.f);
  ScaleTo(light, 1, 1, engine::Ease::Flash);
  if (engine::ParticleSystem* burst = confetti.Get()) burst->Play();
  if (SoundController* sound = SoundController::Instance()) sound->Confetti();
  co_await engine::WaitForSeconds(1.5f);
  thread = {};
  ShareStep();
}

void ProgressTreePanelState::ShareStep() {
  DotsEventsController::SendReachedCertificate();
  // Any earlier page is removed before view is overwritten, as its root could no longer be reached
  // for destruction afterwards.
  DestroyView();
  engine::WebViewPanel* v = Controllers::CertificateView::Create(prefab);
  if (!v) {
    // No page to show: the player still needs a way out.
    TreeUi::Show(close, true);
    return;
  }
  view = v;
  engine::Ref<P> self = this;
  // The close button stays hidden until the page starts loading or the request's callback runs,
  // whichever comes first.
  v->Model().pageStarted.Add([self](const std::string&) {
    if (P* s = self.Get()) TreeUi::Show(s->close, true);
  });
  v->Model().closed.Add([self] {
    P* s = self.Get();
    if (!s) return;
    DotsEventsController::SendLeaveShareScreen();
    s->DestroyView();
    s->RunCallback();
  });
  Controllers::CertificateView::Request(view, true, [self] {
    if (P* s = self.Get()) TreeUi::Show(s->close, true);
  });
}

// Destroys the page's topmost object, so nothing the template placed around the page remains.
// Clearing view makes repeated calls harmless, which the closing paths rely on.
void ProgressTreePanelState::DestroyView() {
  if (engine::WebViewPanel* v = view.Get()) engine::Destroy(v->transform()->Root()->gameObject());
  view = {};
}

void ProgressTreePanelState::Hide() {
  gameObject()->SetActive(false);
  // Otherwise the pending timer could still act on a panel that is already closed.
  noThanksDelay_.Kill();
  TreeUi::Show(tapToContinue, false);
  TreeUi::Show(rv, false);
  TreeUi::Show(noThanks, false);
  DestroyView();
  // Both bars jump to the stored progress, which Show or GetBoost changed while this panel was up.
  if (TreeProgressBar* bar = inGameProgressBar.Get()) bar->SetProgressImmediately();
  if (TreeProgressBar* bar = winProgressBar.Get()) bar->SetProgressImmediately();
  // The next win starts with a clean slate for DecideBoost.
  boosterShown = false;
}

}  // namespace ZudeDoz::Scripts
