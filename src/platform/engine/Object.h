#pragma once
// Base of everything the engine can destroy (objects and components). Each instance owns a slot
// in one global table; a Ref<T> names the slot and its generation, so it reads as null once the
// instance is gone, even if the slot is reused.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectId {
  uint32_t slot = 0;  // 0 is the null slot
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool IsNull() const { return slot == 0; }
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId Id() const { return id_; }
  // Destroy() was called and the object awaits its deferred destruction.
  bool IsDestroyPending() const { return destroyPending_; }

  // The live instance of a slot, or null when it was destroyed (or never existed).
  static Object* Resolve(ObjectId id);
  // Live instances (objects and components) right now; for leak checks in tests.
  static size_t LiveCount();

 protected:
  Object();

 private:
  friend class Engine;
  friend class GameObject;
  ObjectId id_;
  bool destroyPending_ = false;
};

}  // namespace engine
