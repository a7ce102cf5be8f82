#pragma once
// Transform and object shortcuts the level props and the screens use.
#include <type_traits>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}

class TransformExtension {
 public:
  // Sets the x of the node's world position, keeping y and z.
  static void SetPositionX(engine::Transform* node, float x);

  // Shows or hides the referenced object (a component's object), when it still exists.
  template <class T>
  static void SetActive(const engine::Ref<T>& ref, bool active) {
    T* target = ref.Get();
    if (!target) return;
    if constexpr (std::is_base_of_v<engine::GameObject, T>)
      target->SetActive(active);
    else
      target->gameObject()->SetActive(active);
  }
};
