#pragma once
// A peg (tag "stick") that the end of a rotating bar can be dropped onto. It holds at most one
// end at a time: the end handle records itself here when it arrives and clears it when it leaves.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class HeadRotateBar;

class Stick : public engine::Component {
 public:
  engine::Ref<HeadRotateBar> currentHead;
};
