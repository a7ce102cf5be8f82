/*
 * Runs a callback after a delay by means of a coroutine on this component.
 */
#include "framework/DelayFunctionHelper.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"

namespace {
const bool kRegistered = engine::ComponentType<DelayFunctionHelper>("DelayFunctionHelper")
                             .Field("_delayTime", &DelayFunctionHelper::_delayTime)
                             .Register();

// The action is taken by value so the coroutine owns it after delayFunction has returned.
engine::Coroutine RunAfter(std::function<void()> action, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (action) action();
}
}  // namespace

void DelayFunctionHelper::delayFunction(std::function<void()> action, float delayTime) {
  // On an inactive object the action is dropped, not postponed.
  if (!gameObject()->ActiveInHierarchy()) return;
  StartCoroutine(RunAfter(std::move(action), delayTime));
}
