#pragma once
// Base of the game's singleton components where the newest instance wins: creating a second
// object destroys the first one's object. Instance() is the stored reference, without lookup.
// Used by SaveController, TopCanvas, IAPController, NoAdsController, RatingController and
// ResourceController; a derived Awake calls Singleton<T>::Awake() first.
#include "framework/SceneObjectSearch.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

template <class T>
class Singleton : public engine::Component {
 public:
  // Editor value: the object joins the persistent set when it is created.
  bool dontDestroyOnLoad = false;

  static T* Instance() { return m_Instance.Get(); }

  void Awake() override {
    T* previous = m_Instance.Get();
    if (previous && previous != static_cast<engine::Component*>(this))
      engine::Destroy(previous->gameObject());
    // Objects already marked for destruction are not found, so the newcomer wins the search
    // unless another live T was created before it.
    auto found = SceneObjectSearch::FindObjectsOfType<T>();
    m_Instance = found.empty() ? nullptr : found.front();
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
  }

 protected:
  static inline engine::Ref<T> m_Instance;
};
