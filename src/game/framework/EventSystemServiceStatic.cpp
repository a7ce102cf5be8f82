/*
 * Keeps listener lists by event name and calls them on dispatch. Adding, removing and dispatching
 * all find a record through the same equality of target and handler key, so one key identifies a
 * subscription for its whole life. A dispatch walks a copy but checks each record against the live
 * list, which handlers may change while it runs.
 */
#include "framework/EventSystemServiceStatic.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/StaticResets.h"

std::map<std::string, std::vector<EventBatchStatic>> EventSystemServiceStatic::eventBatchStaticDict;
EventBatchStatic EventSystemServiceStatic::s_removeProbe;
long EventSystemServiceStatic::s_removeIndex = -1;
const bool kBusReset =
    engine::StaticResets::Add("EventSystemServiceStatic", [] { EventSystemServiceStatic::Clear(); });

void EventSystemServiceStatic::AddListener(const void* obj, const std::string& eventName,
                                           EventHandler handler, engine::ObjectId targetId) {
  EventBatchStatic record(obj, std::move(handler), targetId);
  auto& list = eventBatchStaticDict[eventName];
  // The target id takes no part in the comparison, so the same target and key are refused even
  // when the ids differ.
  if (std::find(list.begin(), list.end(), record) != list.end()) {
    engine::Log::Error("{}: Duplicate Add found event name {}", LogTag, eventName);
    return;
  }
  list.push_back(std::move(record));
}

void EventSystemServiceStatic::RemoveListener(const void* obj, const std::string& eventName,
                                              const EventHandler& handler) {
  auto it = eventBatchStaticDict.find(eventName);
  if (it == eventBatchStaticDict.end()) return;
  auto& list = it->second;
  // Equality reads the target and the key only, so the probe can leave the callable empty.
  s_removeProbe = EventBatchStatic(obj, EventHandler{{}, handler.key});
  auto found = std::find(list.begin(), list.end(), s_removeProbe);
  s_removeIndex = found == list.end() ? -1 : static_cast<long>(found - list.begin());
  if (s_removeIndex >= 0) list.erase(list.begin() + s_removeIndex);
  s_removeProbe = {};
}

void EventSystemServiceStatic::DispatchAll(const std::string& eventName, const EventArgs& args) {
  auto it = eventBatchStaticDict.find(eventName);
  if (it == eventBatchStaticDict.end()) return;
  // Walk a copy so handlers may change the live list; before each call check the record is
  // still subscribed, so one removed by an earlier handler of this dispatch is not called.
  const std::vector<EventBatchStatic> snapshot = it->second;
  for (auto r = snapshot.rbegin(); r != snapshot.rend(); ++r) {
    // Looked up again for each record because a handler may have called Clear(), which destroys
    // the list; this then gives an empty one and the remaining records are skipped.
    auto& live = eventBatchStaticDict[eventName];
    auto pos = std::find(live.begin(), live.end(), *r);
    if (pos == live.end()) continue;
    // A listener whose engine object was destroyed without unsubscribing must not be called.
    if (pos->IsTargetGone()) {
      engine::Log::Warning("{}: dropped a listener of {} whose object was destroyed", LogTag, eventName);
      live.erase(pos);
      continue;
    }
    // Called through the snapshot's copy, so a handler that removes itself does not destroy the
    // function that is still running.
    r->_delegate.call(args);
  }
}

size_t EventSystemServiceStatic::ListenerCount(const std::string& eventName) {
  auto it = eventBatchStaticDict.find(eventName);
  return it == eventBatchStaticDict.end() ? 0 : it->second.size();
}

void EventSystemServiceStatic::Clear() { eventBatchStaticDict.clear(); }
