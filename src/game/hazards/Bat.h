#pragma once
// A flying bug: it flies the loop of its path mover and, when it catches the character, hovers
// where it caught it and attacks.
#include "hazards/Bug.h"
#include "platform/engine/Ref.h"

class MoveByPart;

class Bat : public Bug {
 public:
  engine::Ref<MoveByPart> moveByPart;

  void Start() override;

 protected:
  void OnAttackMC(Player* mc) override;
};
