#pragma once
// The "no connection" notice over the city screens: it grows in while the device is offline and
// goes away as soon as the connectivity verdict is online again. Its back button leaves the city.
// It survives scene changes once created.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Canvas;
}  // namespace engine

namespace Orvane::Editor::Controller::TimeAPI {

class InternetConnectionPopup : public engine::Component {
 public:
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> popup;  // the card that grows in
  engine::Ref<engine::Button> back;
  bool isOpened = false;

  // What the back button does; the city sets its way out when it loads. Without one the button
  // returns to the home screen.
  static void SetLeaveCity(std::function<void()> leave);

  void Awake() override;

 private:
  engine::Coroutine WatchRoutine();
  void Show();
  void Close();
  static void OnBack();
};

}  // namespace Orvane::Editor::Controller::TimeAPI
