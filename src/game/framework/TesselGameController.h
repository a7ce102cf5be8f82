#pragma once
// Registration base for one game-wide controller that lives across scenes: the first one created
// registers itself; a later one logs and destroys its object. Either way the object is made
// persistent. GameControllerBase<T> reads the registered controller as T.
#include <stdexcept>
#include <typeinfo>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Tessel {

class TesselGameController : public engine::Component {
 public:
  // The registered controller, or null.
  static TesselGameController* BaseInstance() { return baseInstance_.Get(); }

  void Awake() override { OnCreated(); }

 protected:
  // The creation handler; a derived controller that overrides it calls this first.
  virtual void OnCreated();

 private:
  static engine::Ref<TesselGameController> baseInstance_;
};

template <class T>
class GameControllerBase : public TesselGameController {
 public:
  // The registered controller as T, or null when none is registered; a registered controller of
  // another type is a programming error and throws std::bad_cast.
  static T* Instance() {
    TesselGameController* registered = BaseInstance();
    if (!registered) return nullptr;
    T* typed = dynamic_cast<T*>(registered);
    if (!typed) throw std::bad_cast();
    return typed;
  }
};

}  // namespace Tessel
