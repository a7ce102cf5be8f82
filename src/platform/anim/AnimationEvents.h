#pragma once
// The methods animation events may call, by component type name and method name:
//   static const bool kEvents = AnimationEvents::Register<TutorialRotateBar>(
//       "TutorialRotateBar", "ShowTrail", &TutorialRotateBar::ShowTrail);
// Animator looks a clip event's function up on each component of its object (base types too).
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/anim/AnimatorClip.h"

namespace engine {

class Component;

class AnimationEvents {
 public:
  using Handler = std::function<void(Component&, const AnimationEvent&)>;

  // Returns true for the static it initialises.
  static bool Register(const std::string& typeName, const std::string& method, Handler handler);
  template <class T>
  static bool Register(const std::string& typeName, const std::string& method, void (T::*fn)()) {
    return Register(typeName, method,
                    [fn](Component& c, const AnimationEvent&) { (static_cast<T&>(c).*fn)(); });
  }
  // The handler for the component's registered type (or a registered base), or null.
  static const Handler* Find(const Component& component, const std::string& method);

 private:
  static std::map<std::pair<std::string, std::string>, Handler>& Table();
};

}  // namespace engine
