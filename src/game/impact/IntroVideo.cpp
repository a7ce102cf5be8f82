/*
 * Plays the introduction clips and moves the picture and close button for them. FirstIntro is a
 * timed sequence that only shows things, while StartExplanation changes the layout and returns a
 * Moved record of what it was before. The caller must keep that record and hand it to PutBack,
 * since nothing is stored here. Each piece is looked up and skipped if absent, so a scene may
 * leave some out.
 */
#include "impact/IntroVideo.h"

#include "audio/SoundController.h"
#include "impact/DotsConstants.h"
#include "impact/DotsEventsController.h"
#include "impact/TreeUi.h"
#include "platform/device/VideoPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VideoImage.h"

namespace ZudeDoz::Scripts {
namespace {
// Positions are placed when set: children follow a resized parent only when set again.
void Relayout(engine::GameObject* parent) {
  for (engine::Transform* child : parent->transform()->Children())
    if (auto* rt = child->gameObject()->GetComponent<engine::RectTransform>())
      rt->SetAnchoredPosition(rt->anchoredPosition);
}
}  // namespace

void IntroVideo::ShowPicture(bool on) const { TreeUi::Show(videoTexture, on); }

// The pieces come by value because the coroutine outlives the call that started it. Counted from
// the start, the start button appears at 9.3 s and the close button at 11.3 s.
engine::Coroutine IntroVideo::FirstIntro(IntroVideo pieces) {
  if (SoundController* sound = SoundController::Instance()) sound->FirstZudeDoz();
  co_await engine::WaitForSeconds(1.3f);
  pieces.ShowPicture(true);
  if (SoundController* sound = SoundController::Instance()) sound->FirstVideo();
  if (engine::VideoPlayer* p = pieces.player.Get()) {
    p->Stop();
    p->Play();
  }
  co_await engine::WaitForSeconds(8.f);
  TreeUi::Show(pieces.start, true);
  co_await engine::WaitForSeconds(2.f);
  TreeUi::Show(pieces.exit, true);
}

IntroVideo::Moved IntroVideo::StartExplanation() const {
  DotsEventsController::Send(DotsConstants::Events::DE_start_explanation_video);
  if (SoundController* sound = SoundController::Instance()) sound->StopBGM();
  Moved moved;
  if (engine::VideoImage* picture = videoTexture.Get()) {
    picture->gameObject()->SetActive(true);
    if (auto* rt = picture->GetComponent<engine::RectTransform>()) {
      // The layout is recorded before the first change, and the flag tells PutBack that these
      // values are real and not defaults.
      moved.pictureInset = true;
      moved.anchorMin = rt->anchorMin;
      moved.anchorMax = rt->anchorMax;
      moved.sizeDelta = rt->sizeDelta;
      moved.position = rt->anchoredPosition;
      // Anchored to both sides, the width becomes the parent's minus 260: in a parent 1000 wide
      // the picture is 740, with 130 left on each side if its pivot is centred. The vertical
      // layout stays as it was.
      rt->anchorMin.x = 0;
      rt->anchorMax.x = 1;
      rt->sizeDelta.x = -2 * VIDEO_INSET;
      rt->SetAnchoredPosition({0, rt->anchoredPosition.y});
      Relayout(picture->gameObject());
    }
  }
  if (engine::Button* close = exit.Get()) {
    engine::Transform* t = close->transform();
    // Read before SetParent, after which the normal parent could no longer be found.
    if (t->Parent()) moved.exitParent = t->Parent()->gameObject();
    if (engine::GameObject* place = exitVideoPos.Get()) {
      t->SetParent(place->transform(), false);
      if (auto* rt = close->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 0});
    }
  }
  if (engine::VideoPlayer* p = player.Get()) {
    p->Stop();
    if (!impactClip.empty()) p->clip = impactClip;
    p->clipLengthSeconds = EXPLANATION_SECONDS;
    p->Play();
  }
  return moved;
}

void IntroVideo::PutBack(const Moved& moved) const {
  if (engine::Button* close = exit.Get()) {
    engine::GameObject* place = exitDefaultPos.Get();
    engine::GameObject* parent = moved.exitParent.Get();
    // An authored exitDefaultPos wins over the recorded parent; with neither, the button stays
    // where it is.
    if (place) {
      close->transform()->SetParent(place->transform(), false);
    } else if (parent) {
      close->transform()->SetParent(parent->transform(), false);
    }
    if (place)
      if (auto* rt = close->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 0});
  }
  if (engine::VideoImage* picture = videoTexture.Get()) {
    if (auto* rt = picture->GetComponent<engine::RectTransform>(); rt && moved.pictureInset) {
      rt->anchorMin = moved.anchorMin;
      rt->anchorMax = moved.anchorMax;
      rt->sizeDelta = moved.sizeDelta;
      // The position is set last because setting it is what places the picture with the restored
      // anchors and size; the children follow through Relayout.
      rt->SetAnchoredPosition(moved.position);
      Relayout(picture->gameObject());
    }
    picture->gameObject()->SetActive(false);
  }
  if (engine::VideoPlayer* p = player.Get()) p->Stop();
}

}  // namespace ZudeDoz::Scripts
