/*
 * Keeps an on/off state and shows the objects that match it. The UI's pointer handlers forward to
 * the plain OnClick, OnPointerDown and OnPointerUp, and a click ends in SetState, the one place
 * where state_ is written after construction.
 */
#include "widgets/SliderButton.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"

namespace {
const bool kRegistered = engine::ComponentType<SliderButton>("SliderButton")
                             .Field("onState", &SliderButton::onState)
                             .Field("offState", &SliderButton::offState)
                             .Field("onState2", &SliderButton::onState2)
                             .Field("offState2", &SliderButton::offState2)
                             .Register();

void Show(const engine::Ref<engine::GameObject>& look, bool visible) {
  if (engine::GameObject* g = look.Get()) g->SetActive(visible);
}
}  // namespace

void SliderButton::SetState(SLIDER_STATE state) {
  state_ = state;
  // Runs after state_ is stored, so a handler that reads State() gets the new value, but before
  // the looks below are switched.
  if (onStateSwitch) onStateSwitch();
  const bool on = state == SLIDER_STATE::ON;
  Show(onState, on);
  Show(onState2, on);
  Show(offState, !on);
  Show(offState2, !on);
}

void SliderButton::OnClick() { SetState(state_ == SLIDER_STATE::ON ? SLIDER_STATE::OFF : SLIDER_STATE::ON); }

void SliderButton::OnPointerDown() { engine::EventSystem::Current().SetSelectedGameObject(gameObject()); }

void SliderButton::OnPointerUp() {
  engine::EventSystem& events = engine::EventSystem::Current();
  // Clears the selection only while this object still holds it; one that moved elsewhere during
  // the press is kept.
  if (events.currentSelectedGameObject() == gameObject()) events.SetSelectedGameObject(nullptr);
}

void SliderButton::OnUIPointerClick(engine::PointerEventData&) { OnClick(); }
void SliderButton::OnUIPointerDown(engine::PointerEventData&) { OnPointerDown(); }
void SliderButton::OnUIPointerUp(engine::PointerEventData&) { OnPointerUp(); }
