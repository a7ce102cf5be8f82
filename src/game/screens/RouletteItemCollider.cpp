/*
 * Passes the highlight on and off from a collider to the wheel segment it refers to, so the caller
 * needs no knowledge of the segment; an empty reference is ignored.
 */
#include "screens/RouletteItemCollider.h"

#include "platform/engine/ComponentRegistry.h"
#include "screens/RouletteBoardItem.h"

namespace {
const bool kRegistered = engine::ComponentType<RouletteItemCollider>("RouletteItemCollider")
                             .Field("rouletteBoardItem", &RouletteItemCollider::rouletteBoardItem)
                             .Register();
}  // namespace

void RouletteItemCollider::Active() {
  if (RouletteBoardItem* item = rouletteBoardItem.Get()) item->Active();
}

void RouletteItemCollider::Deactive() {
  if (RouletteBoardItem* item = rouletteBoardItem.Get()) item->Deactive();
}
