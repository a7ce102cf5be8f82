#pragma once
// A diagnostic screen for the impact service and the web view, not part of the player's flow:
// "post" requests a new certificate and shows it, "video" opens the explanation video's page,
// "close" destroys the open view.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class WebViewPanel;
}  // namespace engine

namespace ZudeDoz::Scripts::Controllers {

class TestWebView : public engine::Component {
 public:
  engine::Ref<engine::Button> close, post, video;
  engine::Ref<engine::Button> closeView;  // shown when a page starts
  std::string prefab = "Tree/CertificateView";
  engine::Ref<engine::WebViewPanel> view;

  void Awake() override;
  void Post();
  void Video();
  void Close();

 private:
  engine::WebViewPanel* NewView();
};

}  // namespace ZudeDoz::Scripts::Controllers
