#pragma once
// Pointer reactions added from code to any UI object: entries of an event type and a callback.
// Used where a plain image must react to a press without being a button.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

enum class EventTriggerType { PointerDown = 0, PointerUp = 1, PointerClick = 2, PointerExit = 3 };

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerExitHandler {
 public:
  using Callback = std::function<void(PointerEventData&)>;
  void AddListener(EventTriggerType type, Callback callback) {
    entries_.push_back({type, std::move(callback)});
  }
  void RemoveAllListeners() { entries_.clear(); }
  size_t Count() const { return entries_.size(); }

  void OnUIPointerDown(PointerEventData& d) override { Fire(EventTriggerType::PointerDown, d); }
  void OnUIPointerUp(PointerEventData& d) override { Fire(EventTriggerType::PointerUp, d); }
  void OnUIPointerClick(PointerEventData& d) override { Fire(EventTriggerType::PointerClick, d); }
  void OnUIPointerExit(PointerEventData& d) override { Fire(EventTriggerType::PointerExit, d); }

 private:
  void Fire(EventTriggerType type, PointerEventData& d);
  struct Entry {
    EventTriggerType type;
    Callback callback;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
