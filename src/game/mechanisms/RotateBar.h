#pragma once
// A bar turned around one of its ends: the player drags one end handle (HeadRotateBar) around
// the other and drops it onto a peg (Stick). While it is in the hand the bar body moves to the
// "moving" layer and a stand-in blocker (the fake zone) keeps the way it covered closed; when
// released it snaps onto a free peg or springs back.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
class HeadRotateBar;
class RotateBarSprite;
class Stick;

class RotateBar : public engine::Component {
 public:
  // Layer of the bar body at rest.
  static constexpr int kRestingLayer = 8;
  // Largest distance (world units) from the dropped end to a peg that still snaps onto it.
  static constexpr float kSnapDistance = 0.3f;

  engine::Ref<HeadRotateBar> head, tail;
  engine::Ref<HeadRotateBar> currentOrigin;  // the pivot of the current drag
  engine::Ref<engine::GameObject> bar;       // the bar body
  engine::Ref<engine::GameObject> fakeZone;
  engine::Ref<RotateBarSprite> barSprite;
  engine::Ref<engine::Animator> animator;
  int layerWhenMoving = 13;

  // The end opposite `end` (null when `end` is neither).
  HeadRotateBar* Other(const HeadRotateBar* end) const;
  // The first drag frame on `dragged`: the stand-in shows where the bar lies and the pivot
  // remembers its rotation.
  void BeginDrag(HeadRotateBar* dragged);
  // Turns the bar about the pivot so that `dragged` follows the world point.
  void DragTo(HeadRotateBar* dragged, engine::Vec2 world);
  // After a release: snaps the dragged end onto `stick` (true) or springs back (false).
  bool CheckStick(Stick* stick);
  // Aims the pivot's y axis exactly at the peg.
  void RotateToStick(Stick* stick);
  // Puts the ends and the bar body back under this object.
  void Reset();
  void ShowFakeZone(bool show);
  void RunEffectDissolve();
  // One of the ends is being dragged.
  bool IsDragged() const;

  void Awake() override;

 private:
  static void Aim(HeadRotateBar* pivot, engine::Vec2 world);
  void PlayStickSound();
};
