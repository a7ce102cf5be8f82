/*
 * Forwards a press on the picture to the owning bar's StartMove, after the interface test that
 * StartMove leaves to its callers.
 */
#include "mechanisms/BarSprite.h"

#include "mechanisms/Bar.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace {

const bool kRegistered =
    engine::ComponentType<BarSprite>("BarSprite").Field("bar", &BarSprite::bar).Register();

}  // namespace

void BarSprite::Awake() {
  if (!bar.Get()) bar = gameObject()->GetComponentInParent<Bar>(true);
}

void BarSprite::OnPointerDown() {
  // Searched again in case Awake found no bar.
  if (!bar.Get()) bar = gameObject()->GetComponentInParent<Bar>(true);
  Bar* owner = bar.Get();
  if (!owner || BaseControl::IsMouseOverUI()) return;
  owner->StartMove();
}
