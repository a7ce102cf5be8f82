/*
 * Swings a bar about one end by rotating that end's transform while the other end and the body are
 * parented to it. BeginDrag picks the pivot and saves its rotation, DragTo hangs the parts on it
 * and aims it, CheckStick settles or undoes the turn, and Reset comes last to return the parts to
 * this object. The steps share currentOrigin, which keeps its value after the release.
 */
#include "mechanisms/RotateBar.h"

#include <cmath>

#include "audio/SoundController.h"
#include "mechanisms/HeadRotateBar.h"
#include "mechanisms/RotateBarSprite.h"
#include "mechanisms/Stick.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace {

const bool kRegistered = engine::ComponentType<RotateBar>("RotateBar")
                             .Field("head", &RotateBar::head)
                             .Field("tail", &RotateBar::tail)
                             .Field("bar", &RotateBar::bar)
                             .Field("fakeZone", &RotateBar::fakeZone)
                             .Field("barSprite", &RotateBar::barSprite)
                             .Field("animator", &RotateBar::animator)
                             .Field("layerWhenMoving", &RotateBar::layerWhenMoving)
                             .Register();

constexpr float kNoAim = 0.00001f;  // world units: a target this close gives no direction

}  // namespace

void RotateBar::Awake() {
  if (!barSprite.Get()) barSprite = gameObject()->GetComponentInChildren<RotateBarSprite>(true);
}

HeadRotateBar* RotateBar::Other(const HeadRotateBar* end) const {
  if (end && end == head.Get()) return tail.Get();
  if (end && end == tail.Get()) return head.Get();
  return nullptr;
}

bool RotateBar::IsDragged() const {
  const HeadRotateBar* h = head.Get();
  const HeadRotateBar* t = tail.Get();
  return (h && h->isMouseDown) || (t && t->isMouseDown);
}

// Showing moves the zone onto the body before activating it; hiding leaves its position alone.
void RotateBar::ShowFakeZone(bool show) {
  engine::GameObject* zone = fakeZone.Get();
  if (!zone) return;
  if (show) {
    // The stand-in covers the place the bar leaves, wherever an earlier drag put it.
    if (const engine::GameObject* body = bar.Get()) {
      zone->transform()->SetPosition(body->transform()->Position());
      zone->transform()->SetRotation(body->transform()->Rotation());
    }
  }
  zone->SetActive(show);
}

void RotateBar::BeginDrag(HeadRotateBar* dragged) {
  HeadRotateBar* pivot = Other(dragged);
  if (!pivot) return;
  ShowFakeZone(true);
  // Saved before any turn, because CheckStick restores it when the drop fails.
  pivot->lastRotation = pivot->transform()->Rotation();
  currentOrigin = pivot;
}

// Turns the pivot so that its local y axis points at the target. The angle from atan2 is measured
// from the x axis, hence the minus 90: a target straight up gives 90 - 90 = 0 degrees, one to the
// right gives 0 - 90 = -90. A target on top of the pivot leaves the rotation as it is.
void RotateBar::Aim(HeadRotateBar* pivot, engine::Vec2 world) {
  const engine::Vec2 d = world - pivot->transform()->Position().xy();
  if (d.Length() < kNoAim) return;
  pivot->transform()->SetRotation(std::atan2(d.y, d.x) * engine::kRad2Deg - 90.f);
}

void RotateBar::DragTo(HeadRotateBar* dragged, engine::Vec2 world) {
  HeadRotateBar* pivot = Other(dragged);
  if (!pivot) return;
  engine::Transform* p = pivot->transform();
  // Both parts must hang on the pivot before Aim, or the pivot would turn alone.
  dragged->transform()->SetParent(p, true);
  if (engine::GameObject* body = bar.Get()) body->transform()->SetParent(p, true);
  currentOrigin = pivot;
  Aim(pivot, world);
  if (engine::GameObject* body = bar.Get()) body->SetLayer(layerWhenMoving);
}

void RotateBar::RotateToStick(Stick* stick) {
  HeadRotateBar* pivot = currentOrigin.Get();
  if (pivot && stick) Aim(pivot, stick->transform()->Position().xy());
}

void RotateBar::PlayStickSound() {
  if (SoundController* sound = SoundController::Instance()) sound->PlayStickSound();
}

bool RotateBar::CheckStick(Stick* stick) {
  if (engine::GameObject* body = bar.Get()) body->SetLayer(kRestingLayer);
  HeadRotateBar* pivot = currentOrigin.Get();
  HeadRotateBar* dragged = Other(pivot);
  // With no peg, or with another bar overlapping the sprite, the bar springs back. Without a
  // sprite nothing blocks the drop.
  if (stick && !(barSprite.Get() && barSprite.Get()->Blocked())) {
    if (!dragged) {
      PlayStickSound();
      return true;
    }
    // The turn only carries the dragged end and the body while they hang on the pivot.
    dragged->transform()->SetParent(pivot->transform(), true);
    if (engine::GameObject* body = bar.Get()) body->transform()->SetParent(pivot->transform(), true);
    const float aim = pivot->transform()->Rotation();
    RotateToStick(stick);
    const engine::Vec2 end = dragged->transform()->Position().xy();
    // Aiming fixes the direction but not the reach, so the remaining gap is measured. With the
    // dragged end 3 units up the pivot's y axis, a peg 3.2 units away leaves 0.2 and snaps; one
    // 3.5 units away leaves 0.5 and the bar springs back.
    if (engine::Vec2::Distance(end, stick->transform()->Position().xy()) <= kSnapDistance) {
      dragged->currentStick = stick;
      PlayStickSound();
      return true;
    }
    pivot->transform()->SetRotation(aim);
  }
  if (pivot) pivot->transform()->SetRotation(pivot->lastRotation);
  return false;
}

void RotateBar::Reset() {
  // A missing end or body is skipped.
  for (engine::GameObject* part : {head.Get() ? head.Get()->gameObject() : nullptr,
                                   tail.Get() ? tail.Get()->gameObject() : nullptr, bar.Get()})
    if (part) part->transform()->SetParent(transform(), true);
}

void RotateBar::RunEffectDissolve() {
  if (engine::Animator* a = animator.Get()) a->Play("Dissolve");
}
