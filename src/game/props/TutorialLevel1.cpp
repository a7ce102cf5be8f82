#include "props/TutorialLevel1.h"

#include "mechanisms/Bar.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace {
const bool kRegistered =
    engine::ComponentType<TutorialLevel1>("TutorialLevel1").Field("bar", &TutorialLevel1::bar).Register();
}  // namespace

void TutorialLevel1::Start() {
  // The use is raised the moment a pull is accepted, even when the bar stops again in that frame.
  if (Bar* b = bar.Get()) {
    b->onUse.Add(this, &TutorialLevel1::OnBarUsed);
    subscribed_ = b;
  }
}

void TutorialLevel1::Update() {
  if (Bar* b = bar.Get(); b && b->IsStartedMove()) gameObject()->SetActive(false);
}

void TutorialLevel1::OnDestroy() {
  if (Bar* b = subscribed_.Get()) b->onUse.Remove(this, &TutorialLevel1::OnBarUsed);
}

void TutorialLevel1::OnBarUsed(BaseControl* /*control*/) { gameObject()->SetActive(false); }
