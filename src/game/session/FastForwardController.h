#pragma once
// The gameplay screen's fast-forward button: offered in the normal mode each time the character
// starts walking, it speeds the game up until the character stops, the level ends or restarts.
// The character and the session controller call it through Instance().
#include "framework/SingletonComponent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
}

class FastForwardController : public SingletonComponent<FastForwardController, SingletonRule::FirstWins> {
 public:
  engine::Ref<engine::Button> fastForwardButton;
  float timeScaleFastForward = 2.5f;

  void FastForward();
  // Hides the button (when there is one) and puts the time scale back to 1.
  void StopFastForward();
  // The character starts a move.
  void OnMCMove();

  void OnSingletonAwake() override;

 private:
  void ShowButton(bool show);
};
