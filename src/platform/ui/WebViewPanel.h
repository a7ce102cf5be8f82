#pragma once
// The stand-in for an in-app browser: a panel over the game showing the address being viewed,
// an "Open in browser" button (the system browser through UrlOpener) and a close button. It
// draws the state of its WebViewModel; put it under a canvas and call Model().Open(url).
#include "platform/device/WebViewModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {

class Button;
class Text;

class WebViewPanel : public Component {
 public:
  void Awake() override;
  void LateUpdate() override;
  WebViewModel& Model() { return model_; }

  Button* CloseButton() const { return close_.Get(); }
  Button* BrowserButton() const { return browser_.Get(); }
  Text* AddressText() const { return address_.Get(); }

 private:
  WebViewModel model_;
  Ref<GameObject> root_;
  Ref<Text> address_;
  Ref<Button> close_, browser_;
};

}  // namespace engine
