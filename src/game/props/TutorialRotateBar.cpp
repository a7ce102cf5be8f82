/*
 * Shows a dragging hand until the bar's handle has moved, and hides it while the pointer is
 * pressed. Start records the handle's position; Update measures the distance from it and switches
 * the hand object on or off. Turning the hand on plays an animator state whose events call
 * ShowTrail and HideTrail, bound by name during static initialisation.
 */
#include "props/TutorialRotateBar.h"

#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/TrailRenderer.h"

namespace {
const bool kRegistered = engine::ComponentType<TutorialRotateBar>("TutorialRotateBar")
                             .Field("headRotateBar", &TutorialRotateBar::headRotateBar)
                             .Field("handSprite", &TutorialRotateBar::handSprite)
                             .Field("trail", &TutorialRotateBar::trail)
                             .Field("animator", &TutorialRotateBar::animator)
                             .Register();
const bool kShowTrail = engine::AnimationEvents::Register<TutorialRotateBar>("TutorialRotateBar", "ShowTrail",
                                                                             &TutorialRotateBar::ShowTrail);
const bool kHideTrail = engine::AnimationEvents::Register<TutorialRotateBar>("TutorialRotateBar", "HideTrail",
                                                                             &TutorialRotateBar::HideTrail);
}  // namespace

void TutorialRotateBar::Start() {
  if (engine::GameObject* head = headRotateBar.Get()) originPosition = head->transform()->Position();
}

void TutorialRotateBar::Update() {
  engine::GameObject* hand = handSprite.Get();
  if (!hand) return;
  if (engine::Input::GetMouseButton()) {
    hand->SetActive(false);
    return;
  }
  // A missing handle counts as touched, so the hand is hidden. Nothing is latched: a handle 0.05
  // units from its start is untouched, one 0.2 away is not, and turning it back brings the hand
  // back.
  engine::GameObject* head = headRotateBar.Get();
  const bool untouched =
      head && engine::Vec3::Distance(head->transform()->Position(), originPosition) < kUntouchedDistance;
  // The ActiveSelf test makes Play run once per showing instead of on every frame.
  if (untouched && !hand->ActiveSelf()) {
    hand->SetActive(true);
    if (engine::Animator* a = animator.Get()) a->Play("Tutorial", 0);
  } else if (!untouched) {
    hand->SetActive(false);
  }
}

void TutorialRotateBar::ShowTrail() {
  if (engine::TrailRenderer* t = trail.Get()) t->time = kTrailSeconds;
}

void TutorialRotateBar::HideTrail() {
  if (engine::TrailRenderer* t = trail.Get()) t->time = -1;
}
