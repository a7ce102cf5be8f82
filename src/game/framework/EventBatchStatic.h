#pragma once
// One listener of the event bus: the subscribing object and the handler to call on it. The bus
// compares records by (target, handler identity) so the same method cannot be added twice and a
// removal finds the record it added.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

// Arguments of a dispatch, in order; handlers read them back with their own parameter types.
using EventArgs = std::vector<std::any>;

// A type-erased handler with the identity the bus compares: for a member function the class and
// the member pointer, for a callable an explicit key chosen by the subscriber.
struct EventHandler {
  std::function<void(const EventArgs&)> call;
  std::string key;
  bool operator==(const EventHandler& o) const { return key == o.key; }
};

class EventBatchStatic {
 public:
  EventBatchStatic() = default;
  EventBatchStatic(const void* target, EventHandler handler, engine::ObjectId targetId = {});

  const void* target = nullptr;
  EventHandler _delegate;

  // Set when the target is an engine object: the bus skips and drops records whose object is gone.
  engine::ObjectId targetId;

  bool IsTargetGone() const;
  // Same target object and equal handler.
  bool operator==(const EventBatchStatic& o) const { return target == o.target && _delegate == o._delegate; }
};
