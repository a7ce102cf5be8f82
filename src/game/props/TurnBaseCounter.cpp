/*
 * Counts a level's moves down on each control event and, when they run out, shows a warning and
 * schedules the laser. Start() adds the bonus moves before the first text is drawn. The key is
 * looked at only when the delay ends, so the counter needs no word from it in between.
 */
#include "props/TurnBaseCounter.h"

#include <fmt/format.h>

#include "config/GameConfig.h"
#include "framework/EventSystemServiceStatic.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"
#include "props/KeyTurnBase.h"
#include "session/GameController.h"

namespace {
const bool kRegistered = engine::ComponentType<TurnBaseCounter>("TurnBaseCounter")
                             .Field("turn", &TurnBaseCounter::turn)
                             .Field("turnText", &TurnBaseCounter::turnText)
                             .Field("laser", &TurnBaseCounter::laser)
                             .Field("overlay", &TurnBaseCounter::overlay)
                             .Field("light", &TurnBaseCounter::light)
                             .Field("keyTurnBase", &TurnBaseCounter::keyTurnBase)
                             .Field("animator", &TurnBaseCounter::animator)
                             .Register();
}  // namespace

void TurnBaseCounter::Start() {
  if (GameController::isBonusTurn) {
    const GameConfig* config = GameConfig::Instance();
    // A level set to 5 moves starts with 8 on a bonus turn when there is no configuration.
    turn += config ? config->addTurnModeTurnBaseRvNum : 3;
  }
  EventSystemServiceStatic::AddListener(this, "ON_USE_CONTROL", &TurnBaseCounter::OnUseControl);
  subscribed_ = true;
  UpdateTurnText();
}

void TurnBaseCounter::OnDestroy() {
  // Start() may not have run before destruction, and then there is no listener to remove.
  if (subscribed_)
    EventSystemServiceStatic::RemoveListener(this, "ON_USE_CONTROL", &TurnBaseCounter::OnUseControl);
  subscribed_ = false;
}

void TurnBaseCounter::OnUseControl() {
  // Uses after the last move are ignored, so the count never drops below zero here and the warning
  // is not started again.
  if (turn == 0) return;
  --turn;
  if (turn == 0) OnOutOfTurn();
  UpdateTurnText();
}

void TurnBaseCounter::UpdateTurnText() {
  if (engine::TextMesh* text = turnText.Get())
    text->SetText(fmt::format("<color=#5B6B7F>Turn</color>\n<color=#585065>{0}</color>", turn));
}

void TurnBaseCounter::OnOutOfTurn() {
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Warning");
  if (engine::GameObject* o = overlay.Get()) o->SetActive(true);
  engine::Ref<TurnBaseCounter> self(this);
  // The delay runs on unscaled time, so slowing or pausing the game does not hold the laser back.
  // The callback goes through a Ref because the counter may be destroyed while it waits.
  engine::Tweens::DelayedCall(
      kLaserDelaySeconds,
      [self] {
        TurnBaseCounter* counter = self.Get();
        if (!counter) return;
        // Ends the warning in both outcomes, so it has to come before the return for a collected
        // key.
        if (engine::Animator* a = counter->animator.Get()) a->SetTrigger("Normal");
        KeyTurnBase* key = counter->keyTurnBase.Get();
        // Tested now and not when the moves ran out, because the last move may be the one that
        // brings the player to the key. A key still flying to its lock already counts.
        if (key && key->completed) return;
        if (engine::GameObject* beam = counter->laser.Get()) beam->SetActive(true);
      },
      this)
      .SetUpdate(true);
}
