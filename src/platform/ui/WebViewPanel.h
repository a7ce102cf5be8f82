#pragma once
// The stand-in for an in-app browser: a panel over the game showing the page being viewed as its
// caller describes it (title, picture, lines of detail), the address, an "Open in browser"
// button (the system browser through UrlOpener, only for http/https addresses) and a close
// button; a view opened with a message shows that message instead. It draws the state of its
// WebViewModel; put it under a canvas and call Model().Open(url).
#include <vector>

#include "platform/device/WebViewModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace engine {

class Image;

class WebViewPanel : public Component {
 public:
  void Awake() override;
  void LateUpdate() override;
  WebViewModel& Model() { return model_; }

  // Places the panel in screen points from the top-left corner (x, y, width, height).
  void SetFrame(float x, float y, float width, float height);

  Button* CloseButton() const { return close_.Get(); }
  Button* BrowserButton() const { return browser_.Get(); }
  Text* AddressText() const { return address_.Get(); }
  Text* TitleText() const { return title_.Get(); }
  Text* MessageText() const { return message_.Get(); }
  const std::vector<Ref<Text>>& LineTexts() const { return lines_; }

 private:
  WebViewModel model_;
  Ref<GameObject> root_, panel_;
  Ref<Text> address_, title_, message_;
  Ref<Image> picture_;
  std::vector<Ref<Text>> lines_;
  Ref<Button> close_, browser_;
  bool hasFrame_ = false;
  float frame_[4] = {0, 0, 0, 0};
};

}  // namespace engine
