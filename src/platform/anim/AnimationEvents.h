#pragma once
// The methods animation events may call, by component type name and method name:
//   static const bool kEvents = AnimationEvents::Register<TutorialRotateBar>(
//       "TutorialRotateBar", "ShowTrail", &TutorialRotateBar::ShowTrail);
// Animator looks a clip event's function up on each component of its object (base types too).
#include <functional>
#include <map>
#include <string>
#include <string_view>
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
  // Looked up with views, so an event's lookup builds no strings.
  struct NameLess {
    using is_transparent = void;
    using Views = std::pair<std::string_view, std::string_view>;
    static Views View(const std::pair<std::string, std::string>& k) { return {k.first, k.second}; }
    static Views View(const Views& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return View(a) < View(b);
    }
  };
  using NameTable = std::map<std::pair<std::string, std::string>, Handler, NameLess>;
  static NameTable& Table();
};

}  // namespace engine
