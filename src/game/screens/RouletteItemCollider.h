#pragma once
// The collider of a wheel segment as the pointer's trigger sees it; points at its segment.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class RouletteBoardItem;

class RouletteItemCollider : public engine::Component {
 public:
  engine::Ref<RouletteBoardItem> rouletteBoardItem;

  void Active();
  void Deactive();
};
