#pragma once
// The gameplay screen's home button: leaves the win screen first when one is set, asks for an
// interstitial, then returns to the home screen. Its badge tells that a coin skin has become
// affordable.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
class PopupWin;

class GoHomeButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> notify;
  engine::Ref<PopupWin> popupWin;  // may be empty

  // The button's handler.
  void OnClick();
  void GoToMM();
  // Badge on exactly when some unowned coin skin costs at most the coins held.
  void Check();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool subscribed_ = false;
};
