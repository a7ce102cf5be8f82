/*
 * Chooses at start between two ways of bringing up the bar: faded in and animated while its
 * introduction is due, or set straight to the stored progress once that is done.
 */
#include "impact/DotsProgressInro.h"

#include "impact/DotsConstants.h"
#include "impact/TreeProgressBar.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

namespace {
using ZudeDoz::Scripts::DotsConstants;
using ZudeDoz::Scripts::TreeProgressBar;
const bool kRegistered = engine::ComponentType<DotsProgressInro>("DotsProgressInro")
                             .Field("bar", &DotsProgressInro::bar)
                             .Field("barCanvas", &DotsProgressInro::barCanvas)
                             .Register();
}  // namespace

void DotsProgressInro::Start() {
  TreeProgressBar* b = bar.Get();
  if (!b) return;
  // If the introduction is neither done nor allowed yet, both branches are skipped and the bar is
  // left untouched.
  if (!DotsConstants::ProgressBarIntroDone() &&
      engine::Prefs::GetInt(DotsConstants::DotsAllowShowProgressIntro, 0) == 1) {
    engine::CanvasGroup* group = barCanvas.Get();
    if (group) group->alpha = 0;
    b->PreSet();
    if (!group) {
      b->TryShowIntroAnimation();
      return;
    }
    // The fade ends a second later, when either object may be gone, so the callback holds Refs and
    // checks both again.
    engine::Ref<TreeProgressBar> barRef = b;
    engine::Ref<engine::CanvasGroup> groupRef = group;
    engine::Tweens::Fade(group, 1, 1.f).SetTarget(b).OnComplete([barRef, groupRef] {
      if (engine::CanvasGroup* g = groupRef.Get()) g->alpha = 1;
      if (TreeProgressBar* tb = barRef.Get()) tb->TryShowIntroAnimation();
    });
  } else if (DotsConstants::ProgressBarIntroDone()) {
    b->SetProgressImmediately();
  }
}
