/*
 * Adds a random step to the saved progress and plays it as a mask that uncovers the next special
 * skin. CheckAndShow picks the skin and starts ProgressRoutine, which raises the saved value first
 * and then only animates towards it. Once its opening wait is over, a chain of tween callbacks
 * takes control to TryShowSkin, which either opens the offer or runs the caller's callback, never
 * both. The chosen skin name is kept as a member so that the animation and the offer use the same
 * one.
 */
#include "skins/PopupAddProgressSkin.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundController.h"
#include "persistence/SaveController.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "skins/PopupUnlockSpecialSkin.h"
#include "skins/SkinHelper.h"
#include "skins/SkinHost.h"
#include "skins/SkinLoader.h"
#include "skins/SkinSelect.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupAddProgressSkin>("PopupAddProgressSkin")
                             .Base<BasePopup>()
                             .Field("popupUnlockSpecialSkin", &PopupAddProgressSkin::popupUnlockSpecialSkin)
                             .Field("skinProgressHolder", &PopupAddProgressSkin::skinProgressHolder)
                             .Field("skinProgressText", &PopupAddProgressSkin::skinProgressText)
                             .Field("skinDisplay", &PopupAddProgressSkin::skinDisplay)
                             .Field("skinLoader", &PopupAddProgressSkin::skinLoader)
                             .Field("unlockMask", &PopupAddProgressSkin::unlockMask)
                             .Field("scaleContent", &PopupAddProgressSkin::scaleContent)
                             .Field("goHomeButton", &PopupAddProgressSkin::goHomeButton)
                             .Register();

std::string Percent(int value) { return std::to_string(value) + "%"; }
}  // namespace

void PopupAddProgressSkin::Awake() {
  if (engine::Button* b = goHomeButton.Get()) b->onClick.Add(this, &PopupAddProgressSkin::GoHome);
}

// The upper end is exclusive, so a range of 10 to 20 gives 10 up to 19, while 20 to 20 gives 20.
int PopupAddProgressSkin::GetSpecialSkinJump() {
  const auto [low, high] = SkinHost::Current().SkinFillingBar();
  // An empty or reversed range from the configuration still moves the bar by its low end.
  if (high <= low) return low;
  return engine::Random::Range(low, high);
}

int PopupAddProgressSkin::ShownPercent() const {
  const engine::Image* mask = unlockMask.Get();
  // The mask covers the locked part, so a fill of 0.7 reads as 30. The small addition stops
  // rounding from costing a percent: 29.99999 would otherwise be cut to 29.
  return mask ? static_cast<int>((1 - mask->fillAmount) * 100 + 1e-4f) : 0;
}

void PopupAddProgressSkin::CheckAndShow(std::function<void()> callback) {
  nextUnlockSkin = SkinHelper::GetNextProgressUnlockSkin();
  if (nextUnlockSkin.empty()) {
    if (callback) callback();
    return;
  }
  Show();
  // Under a hidden parent the animation could never run; the win must still go on.
  if (!gameObject()->ActiveInHierarchy()) {
    if (callback) callback();
    return;
  }
  // A routine still in its opening wait is replaced, and its callback is dropped with it.
  if (progressCoroutine_) StopCoroutine(progressCoroutine_);
  progressCoroutine_ = StartCoroutine(ProgressRoutine(std::move(callback)));
}

engine::Coroutine PopupAddProgressSkin::ProgressRoutine(std::function<void()> callback) {
  SaveData& data = SaveController::LoadedSaveData();
  const int old = data.specialSkinProgress;
  // The step is added before the first wait, so the progress does not depend on the animation
  // reaching its end.
  data.specialSkinProgress += GetSpecialSkinJump();

  for (const auto& ref : skinLoader)
    if (SkinLoader* loader = ref.Get()) loader->LoadSkin();
  for (const auto& ref : skinDisplay)
    if (engine::SkeletonGraphic* view = ref.Get()) {
      // SetSkin follows the loaders so that the view ends on the skin being earned.
      view->SetSkin(nextUnlockSkin);
      SkinSelect::RefreshSpineAfterSetSkin(view);
    }

  // Saved progress can start above 100, because TryShowSkin leaves it untouched when there is no
  // offer; 130 is drawn as a full bar.
  const int shown = std::clamp(old, 0, 100);
  if (engine::GameObject* holder = skinProgressHolder.Get()) holder->SetActive(true);
  engine::Image* mask = unlockMask.Get();
  if (mask) mask->SetFill(1 - shown / 100.f);
  if (engine::Text* text = skinProgressText.Get()) text->SetText(Percent(shown));
  // Left unclamped: from 30 with a step of 15 the fill goes from 0.7 to 0.55, from 90 with a step
  // of 25 it aims at -0.15.
  total = data.specialSkinProgress;

  co_await engine::WaitForSeconds(0.5f);

  // The callbacks below outlive this routine, so they hold Refs and look each object up again on
  // every call.
  engine::Ref<PopupAddProgressSkin> self(this);
  engine::Ref<engine::Image> maskRef = unlockMask;
  engine::Ref<engine::Text> textRef = skinProgressText;
  // The fill is clamped, so a total past 100 leaves the bar full for the rest of the tween.
  engine::Tweens::Number(
      1 - shown / 100.f, 1 - total / 100.f, 1,
      [maskRef, textRef](float fill) {
        engine::Image* m = maskRef.Get();
        if (m) m->SetFill(fill);
        // The percentage is taken from the fill the mask really holds, so text and bar agree;
        // without a mask the clamped value stands in.
        const float shownFill = m ? m->fillAmount : std::clamp(fill, 0.f, 1.f);
        if (engine::Text* t = textRef.Get())
          t->SetText(Percent(static_cast<int>((1 - shownFill) * 100 + 1e-4f)));
      },
      this)
      .SetEase(engine::Ease::InQuad)
      .OnComplete([self, callback] {
        PopupAddProgressSkin* popup = self.Get();
        if (!popup) return;
        engine::Tweens::DelayedCall(
            1.5f,
            [self, callback] {
              if (PopupAddProgressSkin* p = self.Get()) p->TryShowSkin(callback);
            },
            popup)
            .SetUpdate(true);
      });
  // Three pulses of 0.4 seconds take 1.2 seconds, slightly longer than the one-second fill.
  if (engine::GameObject* content = scaleContent.Get()) {
    engine::Transform* t = content->transform();
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(t, 1.1f, 0.2f))
        .Append(engine::Tweens::Scale(t, 1.f, 0.2f))
        .SetLoops(3);
  }
  for (int i = 0; i < 3; ++i)
    engine::Tweens::DelayedCall(
        0.1f * static_cast<float>(i),
        [] {
          if (SoundController* sound = SoundController::Instance()) sound->PlayAddPercentProgressSkin();
        },
        this);
  // The tweens go on without the routine; an empty handle tells CheckAndShow there is nothing left
  // to stop.
  progressCoroutine_ = {};
}

// The callback is left out when the offer opens, since the offer makes its own way to the home
// screen. A null callback, as ShowTest passes, just closes the popup.
void PopupAddProgressSkin::TryShowSkin(std::function<void()> callback) {
  SaveData& data = SaveController::LoadedSaveData();
  PopupUnlockSpecialSkin* offer = popupUnlockSpecialSkin.Get();
  // Without the offer the player would be left with neither the skin nor the way on; the full
  // bar waits for a screen that has one.
  if (data.specialSkinProgress >= 100 && offer) {
    offer->Show(nextUnlockSkin);
    // Only the price of one skin is taken off, so 115 leaves 15 for the next.
    data.specialSkinProgress -= 100;
  } else if (callback) {
    callback();
  }
  Hide();
}

void PopupAddProgressSkin::GoHome() { SkinHost::Current().GoToMainMenu(); }
