/*
 * Turns pointer events on one end into calls on the owning RotateBar. OnPointerDown decides
 * whether the press counts, the first allowed drag event calls BeginDrag, later ones call DragTo,
 * and Update calls Release once the button goes up. Separately, the trigger methods pair this end
 * with a peg through stick and the peg's currentHead, and Release hands that peg to CheckStick.
 */
#include "mechanisms/HeadRotateBar.h"

#include "framework/DelayFunctionHelper.h"
#include "framework/GameMode.h"
#include "mechanisms/RotateBar.h"
#include "mechanisms/Stick.h"
#include "platform/device/Haptics.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "session/GameController.h"
#include "session/InputController.h"
#include "session/LevelController.h"

namespace {

const bool kRegistered = engine::ComponentType<HeadRotateBar>("HeadRotateBar")
                             .Base<BaseControl>()
                             .Field("rotateBar", &HeadRotateBar::rotateBar)
                             .Field("canControlWhileMoving", &HeadRotateBar::canControlWhileMoving)
                             .Register();

Stick* PegOf(engine::Collider2D* other) {
  engine::GameObject* g = other ? other->gameObject() : nullptr;
  return g && g->CompareTag("stick") ? g->GetComponent<Stick>() : nullptr;
}

}  // namespace

RotateBar* HeadRotateBar::Owner() {
  if (!rotateBar.Get()) rotateBar = gameObject()->GetComponentInParent<RotateBar>(true);
  return rotateBar.Get();
}

void HeadRotateBar::Awake() { Owner(); }

void HeadRotateBar::Start() {
  DelayFunctionHelper* helper = gameObject()->GetComponent<DelayFunctionHelper>();
  delayHelper = helper ? helper : gameObject()->AddComponent<DelayFunctionHelper>();
  if (LevelController::gameMode == GameMode::TimeChase) canControlWhileMoving = true;
}

// A refusal in the middle of a drag only leaves the bar where it is, since the release in Update
// does not ask this method.
bool HeadRotateBar::CanControl() const {
  const GameController* game = GameController::Find();
  return !(game && game->isMoving && !canControlWhileMoving &&
           LevelController::gameMode != GameMode::TimeChase);
}

void HeadRotateBar::OnPointerDown() {
  const GameController* game = GameController::Find();
  pressAccepted_ = !IsMouseOverUI() && !(game && game->isOver);
}

void HeadRotateBar::OnPointerDrag() {
  RotateBar* owner = Owner();
  if (!pressAccepted_ || !owner || !CanControl()) return;
  // The first event only prepares the drag, so the pivot's rotation is saved before DragTo turns
  // it.
  if (!isMouseDown) {
    owner->BeginDrag(this);
    isMouseDown = true;
    engine::Haptics::Pulse();
    return;
  }
  owner->DragTo(this, InputController::GetMousePosition().xy());
}

void HeadRotateBar::Update() {
  if (!isMouseDown || !engine::Input::GetMouseButtonUp()) return;
  RotateBar* owner = Owner();
  // The end acting as pivot does not release; the end opposite it does.
  if (!owner || owner->currentOrigin.Get() == this) return;
  Release();
}

void HeadRotateBar::Release() {
  RotateBar* owner = Owner();
  isMouseDown = false;
  pressAccepted_ = false;
  if (owner->CheckStick(stick.Get())) OnUse();
  engine::Ref<RotateBar> ref = owner;
  auto hide = [ref] {
    // A new drag that began meanwhile keeps its stand-in.
    if (RotateBar* bar = ref.Get(); bar && !bar->IsDragged()) bar->ShowFakeZone(false);
  };
  if (DelayFunctionHelper* helper = delayHelper.Get(); helper && gameObject()->ActiveInHierarchy())
    helper->delayFunction(hide, kFakeZoneSeconds);
  else
    hide();
  // Comes after CheckStick, whose turn onto the peg or back must still carry the parts hanging on
  // the pivot.
  owner->Reset();
}

void HeadRotateBar::OnTriggerEnter2D(engine::Collider2D* other) {
  Stick* peg = PegOf(other);
  // The first end to touch a peg keeps it until that end leaves.
  if (!peg || peg->currentHead.Get()) return;
  peg->currentHead = this;
  stick = peg;
}

void HeadRotateBar::OnTriggerExit2D(engine::Collider2D* other) {
  Stick* peg = PegOf(other);
  if (!peg || peg->currentHead.Get() != this) return;
  peg->currentHead = nullptr;
  // If this end entered peg A and then peg B, leaving A must not clear B.
  if (stick.Get() == peg) stick = nullptr;
}
