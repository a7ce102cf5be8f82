/*
 * Runs an endless coroutine that sends two animated figures out from where they were placed and
 * back again. Awake records the starting positions, Start launches the loop, and each walk is a
 * linear move whose completion callback switches to the "stay" animation or begins the next leg.
 * The loop does not wait on the moves themselves; its fixed pauses have to stay longer than the
 * walks.
 */
#include "city/PairCharactersController.h"

#include "city/YawFacing.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tweens.h"

namespace {
using Self = PairCharactersController;
const bool kRegistered = engine::ComponentType<Self>("PairCharactersController")
                             .Field("_animatorDj", &Self::_animatorDj)
                             .Field("_animatorMexico", &Self::_animatorMexico)
                             .Field("firstDjPos", &Self::firstDjPos)
                             .Field("secondDjPos", &Self::secondDjPos)
                             .Field("endMexicoPos", &Self::endMexicoPos)
                             .Register();
}  // namespace

void PairCharactersController::Awake() {
  if (auto* dj = _animatorDj.Get()) initDjPos = dj->transform()->Position();
  if (auto* mexico = _animatorMexico.Get()) initMexicoPos = mexico->transform()->Position();
}

void PairCharactersController::Start() { StartCoroutine(Loop()); }

void PairCharactersController::Walk(engine::Animator* who, float yaw, engine::Vec3 to, float seconds,
                                    std::function<void()> then) {
  // Without a figure there is no tween and `then` is never called, so a two-leg walk ends here.
  if (!who) return;
  Tessel::CityBuildingModule::SetYawOf(who->gameObject(), yaw);
  engine::Tweens::Move(who->transform(), to, seconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete(std::move(then));
}

engine::Coroutine PairCharactersController::Loop() {
  for (;;) {
    co_await engine::WaitForSeconds(static_cast<float>(engine::Random::Range(3, 5)));
    engine::Ref<engine::Animator> dj = _animatorDj, mexico = _animatorMexico;
    auto stay = [](engine::Ref<engine::Animator> a) {
      return [a] {
        if (engine::Animator* an = a.Get()) an->SetTrigger("stay");
      };
    };
    if (auto* a = dj.Get()) a->SetTrigger("walk");
    if (auto* a = mexico.Get()) a->SetTrigger("walk");
    Walk(mexico.Get(), 270, endMexicoPos, 5, stay(mexico));
    // Copied to a local so that the nested callback captures plain values and does not depend on
    // the component.
    const engine::Vec3 second = secondDjPos;
    Walk(dj.Get(), 90, firstDjPos, 2, [dj, second, stay] { Walk(dj.Get(), 180, second, 2, stay(dj)); });
    // The longest walks take 5 s and 2 + 2 = 4 s, so both figures stand for about 7 s before
    // turning back.
    co_await engine::WaitForSeconds(12);
    if (auto* a = dj.Get()) a->SetTrigger("walk");
    if (auto* a = mexico.Get()) a->SetTrigger("walk");
    Walk(mexico.Get(), 90, initMexicoPos, 5, stay(mexico));
    const engine::Vec3 home = initDjPos;
    Walk(dj.Get(), 0, firstDjPos, 2, [dj, home, stay] { Walk(dj.Get(), -90, home, 2, stay(dj)); });
    co_await engine::WaitForSeconds(10);
  }
}
