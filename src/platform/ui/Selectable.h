#pragma once
// Base of the interactive widgets: the interactable switch (also off under a non-interactable
// canvas group), the normal/pressed/disabled look on its target graphic (colour tint or icon
// swap), and pointer handlers a derived widget may override.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal = 0, Pressed = 1, Disabled = 2 };
enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;  // default: the Graphic on this object
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
  // Sprite swap: icon names on an Image target (empty keeps the normal one).
  std::string pressedSprite;
  std::string disabledSprite;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Interactable and not inside a non-interactable canvas group.
  bool IsInteractable() const;
  void SetInteractable(bool on);
  bool IsPressed() const { return pressed_; }
  SelectionState CurrentState() const;

  void OnUIPointerDown(PointerEventData& data) override;
  void OnUIPointerUp(PointerEventData& data) override;
  void OnUIPointerExit(PointerEventData& data) override;

 protected:
  // Applies the look of a state; override for custom transitions.
  virtual void DoStateTransition(SelectionState state, bool instant);

 private:
  void Refresh(bool instant);
  bool pressed_ = false;
  SelectionState shown_ = SelectionState::Normal;
  std::string normalSprite_;
  bool haveNormalSprite_ = false;
};

}  // namespace engine
