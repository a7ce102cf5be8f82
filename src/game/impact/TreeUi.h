#pragma once
// Small helpers the tree components share for their scene references.
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

namespace ZudeDoz::Scripts::TreeUi {

template <class T>
void Show(const engine::Ref<T>& ref, bool on) {
  if (T* c = ref.Get()) c->gameObject()->SetActive(on);
}
inline void Show(const engine::Ref<engine::GameObject>& ref, bool on) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(on);
}
// Adds `fn` to the button's clicks while `owner` exists.
template <class T>
void OnClick(const engine::Ref<engine::Button>& button, T* owner, void (T::*fn)()) {
  if (engine::Button* b = button.Get())
    b->onClick.Add([self = engine::Ref<T>(owner), fn] {
      if (T* o = self.Get()) (o->*fn)();
    });
}

}  // namespace ZudeDoz::Scripts::TreeUi
