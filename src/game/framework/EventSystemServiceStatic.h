#pragma once
// The game's string-keyed event bus. Screens, controllers and services announce coin changes,
// purchases, level changes and the like by name; subscribers add a handler when they start and
// remove it when they are destroyed. Main thread only: there is no locking.
//
//   EventSystemServiceStatic::AddListener(this, "ON_COIN_CHANGE", &CoinZone::Refresh);
//   EventSystemServiceStatic::AddListener(this, "ON_NEW_LEVEL", &Hud::OnNewLevel);   // void(int)
//   EventSystemServiceStatic::DispatchAll("ON_NEW_LEVEL", {std::any(3)});
#include <any>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/EventBatchStatic.h"

// Thrown at the call of a handler whose parameter count does not match the dispatched arguments
// (a parameter of the wrong type throws std::bad_any_cast).
struct EventArgumentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class EventSystemServiceStatic {
 public:
  static constexpr const char* LogTag = "EventSystemService";

  // Event name → listeners in subscription order.
  static std::map<std::string, std::vector<EventBatchStatic>> eventBatchStaticDict;

  // A record equal to one already listed logs "Duplicate Add found event name <name>" and is not added.
  static void AddListener(const void* obj, const std::string& eventName, EventHandler handler,
                          engine::ObjectId targetId = {});
  // Removes the first record of that object with an equal handler; nothing when none.
  static void RemoveListener(const void* obj, const std::string& eventName, const EventHandler& handler);
  // Calls the listeners from the last subscribed to the first. A handler may remove itself (or
  // others) meanwhile: removed records are not called, records added meanwhile wait for the next
  // dispatch. A throwing handler ends the dispatch and the exception reaches the caller.
  static void DispatchAll(const std::string& eventName, const EventArgs& args = {});

  // Member functions, with no parameters or with the dispatched arguments unpacked in order.
  template <class T, class... A>
  static void AddListener(T* obj, const std::string& eventName, void (T::*method)(A...)) {
    AddListener(static_cast<const void*>(obj), eventName, Bind(obj, method), TargetId(obj));
  }
  template <class T, class... A>
  static void RemoveListener(T* obj, const std::string& eventName, void (T::*method)(A...)) {
    RemoveListener(static_cast<const void*>(obj), eventName, Bind(obj, method));
  }

  // A callable subscribed under an explicit key: the same (object, key) pair identifies it for
  // duplicate checks and removal.
  template <class T, class F>
  static void AddListener(T* obj, const std::string& eventName, const std::string& key, F&& fn) {
    AddListener(static_cast<const void*>(obj), eventName,
                EventHandler{std::function<void(const EventArgs&)>(std::forward<F>(fn)), "fn:" + key},
                TargetId(obj));
  }
  template <class T>
  static void RemoveListener(T* obj, const std::string& eventName, const std::string& key) {
    RemoveListener(static_cast<const void*>(obj), eventName, EventHandler{{}, "fn:" + key});
  }

  // Listeners of a name (0 when it has no list).
  static size_t ListenerCount(const std::string& eventName);
  // Drops every list; for tests and shutdown.
  static void Clear();

 private:
  // Working records of RemoveListener: the probe it compares and the index it found.
  static EventBatchStatic s_removeProbe;
  static long s_removeIndex;

  template <class T, class... A>
  static EventHandler Bind(T* obj, void (T::*method)(A...)) {
    using M = void (T::*)(A...);
    std::string key = std::string("m:") + typeid(M).name() + ":";
    unsigned char bytes[sizeof(M)];
    std::memcpy(bytes, &method, sizeof(M));
    static const char* hex = "0123456789abcdef";
    for (unsigned char b : bytes) {
      key += hex[b >> 4];
      key += hex[b & 15];
    }
    auto call = [obj, method](const EventArgs& args) {
      if (args.size() != sizeof...(A))
        throw EventArgumentError("event handler takes " + std::to_string(sizeof...(A)) +
                                 " arguments but the dispatch carries " + std::to_string(args.size()));
      Invoke(obj, method, args, std::index_sequence_for<A...>{});
    };
    return EventHandler{std::move(call), std::move(key)};
  }
  template <class T, class... A, size_t... I>
  static void Invoke(T* obj, void (T::*method)(A...), const EventArgs& args, std::index_sequence<I...>) {
    (obj->*method)(std::any_cast<std::decay_t<A>>(args[I])...);
  }
  template <class T>
  static engine::ObjectId TargetId(T* obj) {
    if constexpr (std::is_base_of_v<engine::Object, T>)
      return obj ? static_cast<const engine::Object*>(obj)->Id() : engine::ObjectId{};
    else
      return {};
  }
};
