/*
 * Slides the screen object to its parent's origin when shown and snaps it back when hidden, using
 * the position that Awake records as the place to return to.
 */
#include "impact/ShareScreen.h"

#include "impact/TreeUi.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/tween/Tweens.h"

namespace ZudeDoz::Scripts::Controllers {
namespace {
const bool kRegistered = engine::ComponentType<ShareScreen>("ShareScreen")
                             .Field("exit", &ShareScreen::exit)
                             .Field("share", &ShareScreen::share)
                             .Field("screen", &ShareScreen::screen)
                             .Register();
}  // namespace

void ShareScreen::Awake() {
  if (engine::GameObject* s = screen.Get()) initPosition = s->transform()->LocalPosition();
  TreeUi::OnClick(exit, this, &ShareScreen::Hide);
}

void ShareScreen::Show() {
  gameObject()->SetActive(true);
  if (engine::GameObject* s = screen.Get())
    engine::Tweens::MoveLocal(s->transform(), {0, 0, 0}, 1.f).SetEase(engine::Ease::Linear).SetTarget(s);
}

void ShareScreen::Hide() {
  if (engine::GameObject* s = screen.Get()) {
    // The slide is killed before the reset; a tween still running would pull the screen away from
    // its start position again.
    engine::Tweens::Kill(s);
    s->transform()->SetLocalPosition(initPosition);
  }
  gameObject()->SetActive(false);
}

}  // namespace ZudeDoz::Scripts::Controllers
