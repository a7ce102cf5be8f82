/*
 * Builds one listener record and decides when its engine object counts as gone; a null id never
 * does.
 */
#include "framework/EventBatchStatic.h"

EventBatchStatic::EventBatchStatic(const void* target_, EventHandler handler, engine::ObjectId id)
    : target(target_), _delegate(std::move(handler)), targetId(id) {}

bool EventBatchStatic::IsTargetGone() const {
  return !targetId.IsNull() && engine::Object::Resolve(targetId) == nullptr;
}
