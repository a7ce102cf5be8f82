/*
 * Start launches the countdown, and both its end and an outside call lead to Explode, where
 * exploded_ lets just the first one through.
 */
#include "hazards/TimeBomb.h"

#include <string>

#include "hazards/Bomb.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/TextMesh.h"

namespace {
const bool kRegistered = engine::ComponentType<TimeBomb>("TimeBomb")
                             .Field("time", &TimeBomb::time)
                             .Field("timeRemainText", &TimeBomb::timeRemainText)
                             .Field("bomb", &TimeBomb::bomb)
                             .Register();
}  // namespace

void TimeBomb::Start() {
  if (Bomb* inner = bomb.Get()) {
    inner->InitTag();
    inner->RemoveTag("player");
  }
  StartCoroutine(CountDown());
}

engine::Coroutine TimeBomb::CountDown() {
  while (true) {
    // The count drops before it is shown: a time of 5 displays "4s" at once and reaches "0s", and
    // the explosion, four seconds later.
    --time;
    if (engine::TextMesh* text = timeRemainText.Get()) text->SetText(std::to_string(time) + "s");
    if (time <= 0) {
      Explode();
      co_return;
    }
    co_await engine::WaitForSeconds(1);
  }
}

void TimeBomb::Explode() {
  if (exploded_) return;
  exploded_ = true;
  if (Bomb* inner = bomb.Get()) {
    // Tags first: a saw may set the bomb off before its own start has run.
    inner->InitTag();
    inner->RemoveTag("player");
    engine::GameObject* go = inner->gameObject();
    // The bomb is detached because this object is switched off at the end, which would switch off
    // a child with it.
    go->transform()->SetParent(nullptr, true);
    go->SetActive(true);
    inner->Explode();
  }
  gameObject()->SetActive(false);
}
