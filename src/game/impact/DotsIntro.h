#pragma once
// The feature's introduction shown once after a win when the player has passed the unlock level
// (the win screen calls Show when the player moves on): the timed video introduction, the
// optional explanation video, and on closing the game screen's bar makes its entrance.
#include <string>

#include "impact/IntroVideo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class VideoImage;
class VideoPlayer;
class WebViewPanel;
}  // namespace engine

namespace ZudeDoz::Scripts {

class TreeProgressBar;

namespace Controllers {

class DotsIntro : public engine::Component {
 public:
  engine::Ref<TreeProgressBar> bar;
  engine::Ref<engine::VideoPlayer> player;
  engine::Ref<engine::VideoImage> videoTexture;
  engine::Ref<engine::Button> start, exit;
  engine::Ref<engine::CanvasGroup> barCanvas;
  std::string impactClip;
  engine::Ref<engine::WebViewPanel> view;
  std::string prefab;  // web-view template for ShowVideo
  engine::Ref<engine::GameObject> exitVideoPos, exitDefaultPos, cashedExitParent;

  void Awake() override;
  void Show();
  void StartImpact();
  void CloseImpact();
  void ShowVideo();
  bool LetShowBar() const;
  bool IsFirstOpen() const;

 private:
  IntroVideo Pieces() const;
  IntroVideo::Moved moved_;
  engine::Coroutine Explanation();
};

}  // namespace Controllers
}  // namespace ZudeDoz::Scripts
