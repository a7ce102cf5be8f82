/*
 * Tracks whether a widget is normal, pressed or disabled and shows that on its target graphic.
 * Pointer handlers change pressed_ and call Refresh, which works out the state, stores it in
 * shown_ and hands it to the virtual DoStateTransition. Update compares the current state with
 * shown_, so changes that arrive without a call here are picked up too.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace engine {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  pressed_ = false;
  Refresh(true);
}

void Selectable::Update() {
  // The interactable field is public and canvas groups sit on other objects, so neither can
  // announce a change; polling catches both.
  if (CurrentState() != shown_) Refresh(false);
}

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  // Walks from this object to the root. A disabled CanvasGroup is skipped entirely, its
  // ignoreParentGroups included; an enabled one with that flag ends the search, so groups above it
  // have no say.
  for (const Transform* t = transform(); t; t = t->Parent()) {
    auto* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (g && g->Enabled()) {
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) break;
    }
  }
  return true;
}

void Selectable::SetInteractable(bool on) {
  interactable = on;
  Refresh(false);
}

SelectionState Selectable::CurrentState() const {
  // Disabled outranks pressed, but pressed_ is left alone: a widget that becomes interactable
  // again while held shows as pressed.
  if (!IsInteractable()) return SelectionState::Disabled;
  return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::Refresh(bool instant) {
  shown_ = CurrentState();
  DoStateTransition(shown_, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool) {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  if (transition == Transition::ColorTint) {
    g->stateTint = state == SelectionState::Pressed    ? pressedColor
                   : state == SelectionState::Disabled ? disabledColor
                                                       : normalColor;
  } else if (transition == Transition::SpriteSwap) {
    if (auto* img = dynamic_cast<Image*>(g)) {
      // Captured once, before the first swap overwrites it, so a pressed or disabled sprite is
      // never mistaken for the normal one.
      if (!haveNormalSprite_) {
        normalSprite_ = img->sprite;
        haveNormalSprite_ = true;
      }
      const std::string& s = state == SelectionState::Pressed    ? pressedSprite
                             : state == SelectionState::Disabled ? disabledSprite
                                                                 : normalSprite_;
      img->sprite = s.empty() ? normalSprite_ : s;
    }
  }
}

void Selectable::OnUIPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  Refresh(false);
}

void Selectable::OnUIPointerUp(PointerEventData&) {
  // Clears without asking IsInteractable, so a widget disabled while held does not stay pressed.
  pressed_ = false;
  Refresh(false);
}

void Selectable::OnUIPointerExit(PointerEventData&) {
  pressed_ = false;
  Refresh(false);
}

static const bool kRegistered = ComponentType<Selectable>("Selectable")
                                    .Field("interactable", &Selectable::interactable)
                                    .Field("transition", &Selectable::transition)
                                    .Field("targetGraphic", &Selectable::targetGraphic)
                                    .Field("normalColor", &Selectable::normalColor)
                                    .Field("pressedColor", &Selectable::pressedColor)
                                    .Field("disabledColor", &Selectable::disabledColor)
                                    .Field("pressedSprite", &Selectable::pressedSprite)
                                    .Field("disabledSprite", &Selectable::disabledSprite)
                                    .Register();

}  // namespace engine
