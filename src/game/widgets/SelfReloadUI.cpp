/*
 * Forces a layout rebuild of its own rect once, delay seconds after each Refresh; the tween runs
 * on unscaled time, so a paused game does not hold it back.
 */
#include "widgets/SelfReloadUI.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/LayoutGroup.h"

namespace {
const bool kRegistered =
    engine::ComponentType<SelfReloadUI>("SelfReloadUI").Field("delay", &SelfReloadUI::delay).Register();
}  // namespace

void SelfReloadUI::Refresh() {
  if (!rect_) rect_ = GetComponent<engine::RectTransform>();
  engine::Tweens::DelayedCall(
      delay,
      [rect = rect_] {
        // The rect may be destroyed during the delay, so the reference is resolved only now.
        if (engine::RectTransform* r = rect.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
      },
      this)
      .SetUpdate(true);
}
