/*
 * Turns trigger contacts with the wheel's segments into a current selection and a callback, while
 * pinning the pointer to its first local position.
 */
#include "screens/RouletteArrow.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "screens/RouletteItemCollider.h"

namespace {
const bool kRegistered = engine::ComponentType<RouletteArrow>("RouletteArrow")
                             .Field("collider2D", &RouletteArrow::collider2D)
                             .Register();
}  // namespace

void RouletteArrow::ActiveCollider(bool on) {
  if (engine::Collider2D* c = collider2D.Get()) c->SetEnabled(on);
}

void RouletteArrow::OnEnable() {
  // Taken on the first enable only; a later enable could otherwise record a position already
  // moved.
  if (havePosition_) return;
  havePosition_ = true;
  localPosition_ = transform()->LocalPosition();
}

void RouletteArrow::LateUpdate() {
  if (havePosition_) transform()->SetLocalPosition(localPosition_);
}

void RouletteArrow::OnTriggerEnter2D(engine::Collider2D* other) {
  auto* item = other ? other->GetComponent<RouletteItemCollider>() : nullptr;
  if (!item) return;
  item->Active();
  // Stored before the callback, so a listener already sees the new selection. Leaving a segment
  // does not clear it, so the last one entered stays selected.
  selectedItem = item;
  if (onColliderEnter) onColliderEnter(item);
}

void RouletteArrow::OnTriggerExit2D(engine::Collider2D* other) {
  if (auto* item = other ? other->GetComponent<RouletteItemCollider>() : nullptr) item->Deactive();
}
