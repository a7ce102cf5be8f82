#pragma once
// The first level's pull tutorial (a hand over the pin): it hides itself as soon as the player
// has started pulling its bar, and stays hidden.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Bar;
class BaseControl;

class TutorialLevel1 : public engine::Component {
 public:
  engine::Ref<Bar> bar;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnBarUsed(BaseControl* control);

  engine::Ref<Bar> subscribed_;
};
