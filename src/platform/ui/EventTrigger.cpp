/*
 * Calls the listeners of one event type in the order added.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/engine/ComponentRegistry.h"

namespace engine {

void EventTrigger::Fire(EventTriggerType type, PointerEventData& d) {
  // A copy, so callbacks may add or clear listeners mid-loop.
  auto snapshot = entries_;
  for (auto& e : snapshot)
    if (e.type == type) e.callback(d);
}

static const bool kRegistered = ComponentType<EventTrigger>("EventTrigger").Register();

}  // namespace engine
