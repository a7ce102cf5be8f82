/*
 * Fills and shows the level banner for the special modes, then plays its animation; Hide switches
 * the whole object off again.
 */
#include "session/TurnBaseNotifyText.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace {
const bool kRegistered = engine::ComponentType<TurnBaseNotifyText>("TurnBaseNotifyText")
                             .Field("animator", &TurnBaseNotifyText::animator)
                             .Field("contentText", &TurnBaseNotifyText::contentText)
                             .Register();
}  // namespace

void TurnBaseNotifyText::Load(int level, GameMode gameMode) {
  // Undoes an earlier Hide before the animation is started.
  gameObject()->SetActive(true);
  if (engine::Text* text = contentText.Get()) {
    // Level 3 gives "Monster Run 3" or "Challenge 3"; in other modes the previous text stays.
    if (gameMode == GameMode::TimeChase)
      text->SetText("Monster Run " + std::to_string(level));
    else if (gameMode == GameMode::TurnBase)
      text->SetText("Challenge " + std::to_string(level));
  }
  if (engine::Animator* a = animator.Get()) a->Play("Show", 0);
}

void TurnBaseNotifyText::Hide() { gameObject()->SetActive(false); }
