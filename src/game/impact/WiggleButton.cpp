/*
 * Shakes the target image for a second on request and ignores further requests until that shake is
 * over.
 */
#include "impact/WiggleButton.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace ZudeDoz::Animation {
namespace {
const bool kRegistered =
    engine::ComponentType<WiggleButton>("WiggleButton").Field("target", &WiggleButton::target).Register();
}  // namespace

void WiggleButton::Play() {
  engine::Image* image = target.Get();
  if (isActive || !image) return;
  isActive = true;
  engine::Tweens::ShakeRotation(image->transform(), 1.f, 12.f, 6, true)
      .SetTarget(image->gameObject())
      .OnKill([self = engine::Ref<WiggleButton>(this)] {
        // Cleared on kill and not on completion, so a shake cut short does not leave the button
        // blocked.
        if (WiggleButton* w = self.Get()) w->isActive = false;
      });
}

}  // namespace ZudeDoz::Animation
