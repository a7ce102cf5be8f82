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
// The picture's authored horizontal layout, restored after the explanation.
struct PictureLayout {
  engine::Vec2 anchorMin, anchorMax, sizeDelta, position;
  bool saved = false;
};
// Positions are placed when set: children follow a resized parent only when set again.
void Relayout(engine::GameObject* parent) {
  for (engine::Transform* child : parent->transform()->Children())
    if (auto* rt = child->gameObject()->GetComponent<engine::RectTransform>())
      rt->SetAnchoredPosition(rt->anchoredPosition);
}
PictureLayout& Saved() {
  static PictureLayout layout;
  return layout;
}
}  // namespace

void IntroVideo::ShowPicture(bool on) const { TreeUi::Show(videoTexture, on); }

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

engine::Ref<engine::GameObject> IntroVideo::StartExplanation() const {
  DotsEventsController::Send(DotsConstants::Events::DE_start_explanation_video);
  if (SoundController* sound = SoundController::Instance()) sound->StopBGM();
  engine::Ref<engine::GameObject> exitParent;
  if (engine::VideoImage* picture = videoTexture.Get()) {
    picture->gameObject()->SetActive(true);
    if (auto* rt = picture->GetComponent<engine::RectTransform>()) {
      Saved() = {rt->anchorMin, rt->anchorMax, rt->sizeDelta, rt->anchoredPosition, true};
      rt->anchorMin.x = 0;
      rt->anchorMax.x = 1;
      rt->sizeDelta.x = -2 * VIDEO_INSET;
      rt->SetAnchoredPosition({0, rt->anchoredPosition.y});
      Relayout(picture->gameObject());
    }
  }
  if (engine::Button* close = exit.Get()) {
    engine::Transform* t = close->transform();
    if (t->Parent()) exitParent = t->Parent()->gameObject();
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
  return exitParent;
}

void IntroVideo::PutBack(const engine::Ref<engine::GameObject>& exitParent) const {
  if (engine::Button* close = exit.Get()) {
    engine::GameObject* place = exitDefaultPos.Get();
    engine::GameObject* parent = exitParent.Get();
    if (place) {
      close->transform()->SetParent(place->transform(), false);
    } else if (parent) {
      close->transform()->SetParent(parent->transform(), false);
    }
    if (place)
      if (auto* rt = close->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 0});
  }
  if (engine::VideoImage* picture = videoTexture.Get()) {
    if (auto* rt = picture->GetComponent<engine::RectTransform>(); rt && Saved().saved) {
      rt->anchorMin = Saved().anchorMin;
      rt->anchorMax = Saved().anchorMax;
      rt->sizeDelta = Saved().sizeDelta;
      rt->SetAnchoredPosition(Saved().position);
      Relayout(picture->gameObject());
      Saved().saved = false;
    }
    picture->gameObject()->SetActive(false);
  }
  if (engine::VideoPlayer* p = player.Get()) p->Stop();
}

}  // namespace ZudeDoz::Scripts
