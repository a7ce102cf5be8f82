/*
 * Starts one endless alpha tween on the text beside it when created, and does nothing if there is
 * no text.
 */
#include "widgets/BlinkTextMeshPro.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"

namespace {
const bool kRegistered = engine::ComponentType<BlinkTextMeshPro>("BlinkTextMeshPro")
                             .Field("_speed", &BlinkTextMeshPro::_speed)
                             .Field("_startValue", &BlinkTextMeshPro::_startValue)
                             .Register();
}  // namespace

void BlinkTextMeshPro::Awake() {
  auto* text = GetComponent<engine::TextMesh>();
  if (!text) return;
  // -1 loops without end, and Yoyo plays alternate loops backwards, so the alpha returns without a
  // jump.
  fadeTween = engine::Tweens::Fade(text, _startValue, _speed).SetLoops(-1, engine::LoopType::Yoyo);
}
