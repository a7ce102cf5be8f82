/*
 * Restarts the content's growth on each call, and does nothing without content.
 */
#include "widgets/PopupEffect.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupEffect>("PopupEffect")
                             .Field("scaleContent", &PopupEffect::scaleContent)
                             .Register();
}  // namespace

void PopupEffect::RunEffect() {
  engine::GameObject* go = scaleContent.Get();
  if (!go) return;
  engine::Transform* content = go->transform();
  // Reopening within 0.5 s would otherwise leave the old tween competing with the new one over the
  // same scale.
  scaleTween.Kill();
  content->SetLocalScale({0, 0, 1});
  scaleTween = engine::Tweens::Scale(content, 1.f, 0.5f).SetEase(engine::Ease::OutBack);
}
