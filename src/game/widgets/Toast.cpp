/*
 * Shows one message at a time on a strip that is animated by tweens and timed by a coroutine.
 * ShowToast sets the text, activates the strip and restarts ShowRoutine, which hides the strip
 * again about 1.5 seconds later.
 */
#include "widgets/Toast.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace {
const bool kRegistered = engine::ComponentType<Toast>("Toast")
                             .Field("toastText", &Toast::toastText)
                             .Field("toastCanvasGroup", &Toast::toastCanvasGroup)
                             .Register();
}  // namespace

bool Toast::IsShowing() const {
  engine::CanvasGroup* group = toastCanvasGroup.Get();
  return group && group->gameObject()->ActiveInHierarchy();
}

void Toast::ShowToast(const std::string& text) {
  engine::Log::Info("Toast: {}", text);
  engine::CanvasGroup* group = toastCanvasGroup.Get();
  if (!group) return;
  if (engine::Text* label = toastText.Get()) label->SetText(text);
  group->gameObject()->SetActive(true);
  // The earlier run has to stop first, or its pending hide would cut the new message short.
  StopCoroutine(showToastCoroutine);
  showToastCoroutine = StartCoroutine(ShowRoutine());
}

// Real time throughout, so a message shown while the game is paused still goes away.
engine::Coroutine Toast::ShowRoutine() {
  engine::CanvasGroup* group = toastCanvasGroup.Get();
  if (!group) co_return;
  engine::Transform* strip = group->gameObject()->transform();
  // Tweens outlive the stopped coroutine, so a fade or rise left from the last message would fight
  // the new ones.
  engine::Tweens::Kill(group);
  engine::Tweens::Kill(strip);
  group->alpha = 0;
  engine::Tweens::Fade(group, 1, 0.2f).SetUpdate(true);
  strip->SetLocalPosition({0, -100, 0});
  engine::Tweens::LocalMoveY(strip, 100, 0.5f).SetUpdate(true);
  // Counted from the start of both tweens: the 0.5 s rise ends halfway through this wait.
  co_await engine::WaitForSecondsRealtime(1);
  // The strip can be destroyed during a wait, so it is looked up again after each one.
  if (engine::CanvasGroup* g = toastCanvasGroup.Get()) engine::Tweens::Fade(g, 0, 0.5f).SetUpdate(true);
  co_await engine::WaitForSecondsRealtime(0.5f);
  if (engine::CanvasGroup* g = toastCanvasGroup.Get()) g->gameObject()->SetActive(false);
}
