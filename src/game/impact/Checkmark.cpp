/*
 * Picks the sprite and plays the pop of a single mark; Init sets both the stored state and the
 * picture, while Scale touches only the transform.
 */
#include "impact/Checkmark.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace ZudeDoz::Scripts {
namespace {
const bool kRegistered = engine::ComponentType<Checkmark>("Checkmark")
                             .Field("circles", &Checkmark::circles)
                             .Field("imageCircle", &Checkmark::imageCircle)
                             .Register();
}  // namespace

void Checkmark::Init(CheckMarkSate state) {
  state_ = state;
  // Empty takes slot 1 and the other state slot 0; with a shorter list the sprite stays as it was.
  const size_t index = state == CheckMarkSate::Empty ? 1 : 0;
  if (engine::Image* image = imageCircle.Get(); image && index < circles.size())
    image->sprite = circles[index];
}

void Checkmark::Scale() {
  engine::Transform* t = transform();
  // Ends a pop still running, so two sequences never drive the same scale.
  engine::Tweens::Kill(t);
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::Scale(t, engine::Vec3{1.1f, 1.1f, 0}, 0.5f).SetEase(engine::Ease::InOutBack))
      .Append(engine::Tweens::Scale(t, engine::Vec3{1, 1, 1}, 0.5f).SetEase(engine::Ease::OutBack))
      .SetTarget(gameObject());
}

}  // namespace ZudeDoz::Scripts
