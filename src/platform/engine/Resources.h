#pragma once
// Content reached by resource path at run time: templates (content/prefabs/<path>.json) to
// instantiate, copies of live objects, and text assets (content/resources/<path>[.json|.txt]).
#include <optional>
#include <string>
#include <type_traits>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace engine {

class GameObject;
class Transform;
class Component;

class Resources {
 public:
  // The new root, awoken (Awake/OnEnable ran; Start comes before its first Update), or null with
  // the error logged when the template is missing or broken.
  static GameObject* Instantiate(const std::string& resourcePath, Transform* parent = nullptr);
  static GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
  // A copy of the component's object; returns the copy's component of the same type.
  template <class T>
  requires std::is_base_of_v<Component, T>
  static T* Instantiate(T* original, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
  }
  static bool Exists(const std::string& resourcePath);
  // The text of a text asset, or nothing when there is none.
  static std::optional<std::string> LoadText(const std::string& path);
};

}  // namespace engine
