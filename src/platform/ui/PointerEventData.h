#pragma once
// What a UI pointer handler learns about the pointer: positions in screen pixels (origin
// bottom-left), the frame's movement, and the objects pressed and under the pointer.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace engine {

struct PointerEventData {
  Vec2 position;
  Vec2 pressPosition;
  Vec2 delta;
  GameObject* pointerPress = nullptr;
  GameObject* pointerEnter = nullptr;
  bool dragging = false;
};

// Handler interfaces a UI component implements to receive pointer events from the event system.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnUIPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnUIPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnUIPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnUIPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnUIPointerExit(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnUIBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnUIDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnUIEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
