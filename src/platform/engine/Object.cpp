/*
 * Gives each Object a slot in one table at construction and takes it back at destruction. Resolve
 * accepts an id only while its generation matches the slot's.
 */
#include "platform/engine/Object.h"

#include <cassert>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Table {
  // Starting with one entry keeps real objects from getting slot 0.
  std::vector<Slot> slots{Slot{}};  // slot 0 stays null
  std::vector<uint32_t> free;
  size_t live = 0;
};

Table& T() {
  static Table table;
  return table;
}

}  // namespace

Object::Object() {
  auto& t = T();
  uint32_t slot;
  // Freed slots are reused, last freed first: after {5, 1} dies, slot 5 can return as {5, 2},
  // which the old id does not match.
  if (!t.free.empty()) {
    slot = t.free.back();
    t.free.pop_back();
  } else {
    slot = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[slot].object = this;
  id_ = {slot, t.slots[slot].generation};
  ++t.live;
}

Object::~Object() {
  auto& t = T();
  auto& s = t.slots[id_.slot];
  assert(s.object == this);
  s.object = nullptr;
  ++s.generation;  // every old Ref to this slot now reads as null
  t.free.push_back(id_.slot);
  --t.live;
}

Object* Object::Resolve(ObjectId id) {
  if (id.slot == 0) return nullptr;
  auto& t = T();
  if (id.slot >= t.slots.size()) return nullptr;
  const auto& s = t.slots[id.slot];
  return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return T().live; }

}  // namespace engine
