#pragma once
// The tree panel's introduction: on the first visit a timed video introduction, later the start
// button with the tree's progress; its start button plays the explanation video, after which
// the panel closes and play begins.
#include <functional>
#include <string>
#include <vector>

#include "impact/IntroVideo.h"
#include "impact/TreePanelBehavior.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class VideoImage;
class VideoPlayer;
class WebViewPanel;
}  // namespace engine

namespace ZudeDoz::Scripts {

class TreeProgressBar;

class IntroTreePanelState : public engine::Component, public TreePanelBehavior {
 public:
  engine::Ref<engine::Button> start, exit;
  engine::Ref<TreeProgressBar> bar;
  engine::Ref<engine::VideoPlayer> player;
  engine::Ref<engine::VideoImage> videoTexture;
  engine::Ref<engine::GameObject> introPosition;
  engine::Vec2 cashedPosition{};
  std::vector<engine::Ref<engine::GameObject>> treeContent;
  std::string impactClip;
  engine::Ref<engine::WebViewPanel> view;
  std::string prefab;  // web-view template for ShowVideo
  engine::Ref<engine::GameObject> exitVideoPos, exitDefaultPos;
  std::function<void()> callback;
  engine::Ref<engine::GameObject> cashedExitParent;

  void Awake() override;
  void Show(std::function<void()> callback) override;
  void Hide() override;
  void BeforeShow() override {}
  void StartImpact();
  // The explanation video's web page (settings: impact_service.explanation_video_url).
  void ShowVideo();

 private:
  IntroVideo Pieces() const;
  IntroVideo::Moved moved_;
  engine::Coroutine Explanation();
  void RunCallbackAndPlay();
};

}  // namespace ZudeDoz::Scripts
