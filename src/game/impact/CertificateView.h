#pragma once
// The certificate page of the tree feature, shared by the planting step and the home screen's
// tree button: made from a web-view template as a screen of its own, asked for the certificate
// (issued anew when no id is stored), and shown with the page's title, the planted tree, the id
// and the planting date; a failed request shows what happened instead of an empty page.
#include <functional>
#include <string>

#include "platform/engine/Ref.h"

namespace engine {
class WebViewPanel;
}

namespace ZudeDoz::Scripts::Controllers {

class CertificateView {
 public:
  // A new view from the template at `prefab` (content/prefabs), or null (logged).
  static engine::WebViewPanel* Create(const std::string& prefab);
  // Requests the certificate and shows it, or the failure, in `view`. `request` chooses the call:
  // a new certificate (true) or the stored id (false; a missing id issues a new one).
  // `onShown` runs when a page or a failure message is on screen.
  static void Request(engine::Ref<engine::WebViewPanel> view, bool issueNew, std::function<void()> onShown);
  static void ShowPage(engine::WebViewPanel* view, const std::string& url);
  static void ShowFailure(engine::WebViewPanel* view, const std::string& message);
  // A new view on the explanation video's page (setting impact_service.explanation_video_url),
  // or saying that there is none; null when the template has no web view.
  static engine::WebViewPanel* OpenVideoPage(const std::string& prefab);
};

}  // namespace ZudeDoz::Scripts::Controllers
