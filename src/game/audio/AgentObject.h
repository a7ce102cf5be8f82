#pragma once
// Base of the components that run frame routines for plain objects: the first instance is the
// agent and a later one removes itself. CoroutineHandler's agent derives from it.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

namespace Lumaroo::Audio {

template <class T>
class AgentObject : public engine::Component {
 public:
  static T* agent() { return agent_.Get(); }

  void Awake() override {
    if (T* first = agent_.Get(); first && first != static_cast<engine::Component*>(this)) {
      engine::Destroy(this);
      return;
    }
    agent_ = static_cast<T*>(this);
  }

  // The carrier object lives for the whole run; it is never destroyed through its agent.
  void DestroyObject() { engine::Log::Error("It is impossible to destroy a service container!"); }

 private:
  static inline engine::Ref<T> agent_;
};

}  // namespace Lumaroo::Audio
