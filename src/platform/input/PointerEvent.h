#pragma once
// One raw pointer change (mouse button or first touch) in screen pixels of the game area,
// origin bottom-left, y up. The input system reads them from SDL; tests and tools inject them.
#include "platform/engine/Math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Move;
  Vec2 screen;
};

}  // namespace engine
