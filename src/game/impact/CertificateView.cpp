/*
 * Fills a web view with the tree certificate or the explanation video, and shows a short message
 * when that fails. Request chooses between issuing a new certificate and fetching the saved one,
 * and its callbacks end in ShowPage or ShowFailure. The panel may be gone by the time a reply
 * comes, so the callbacks hold a Ref and resolve it on arrival. The certificate's id and planting
 * date are read from Prefs, not handed over by the callbacks.
 */
#include "impact/CertificateView.h"

#include "impact/DotsAPI.h"
#include "impact/DotsConstants.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/Camera.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/WebViewPanel.h"

namespace ZudeDoz::Scripts::Controllers {
namespace {
// A few words for the player; the full message is in the log.
std::string ShortReason(const std::string& message) {
  // Searching backwards from position 0 tests for a prefix. "HTTP 404 Not Found" becomes "HTTP
  // 404": five characters and a three-digit code.
  if (message.rfind("HTTP ", 0) == 0) return message.substr(0, 8);
  if (message.find("malformed") != std::string::npos) return "unexpected reply";
  if (message.find("https") != std::string::npos) return "service not set up";
  return "no connection";
}
}  // namespace

engine::WebViewPanel* CertificateView::Create(const std::string& prefab) {
  // A null is carried along from here, so the one check below covers an empty name, a failed load
  // and a template without a web view. Callers have to expect null.
  engine::GameObject* go = prefab.empty() ? nullptr : engine::Resources::Instantiate(prefab);
  engine::WebViewPanel* view = go ? go->GetComponentInChildren<engine::WebViewPanel>(true) : nullptr;
  if (!view) engine::Log::Error("Tree certificate: no web view in template \"{}\"", prefab);
  return view;
}

void CertificateView::ShowPage(engine::WebViewPanel* view, const std::string& url) {
  const std::string id = engine::Prefs::GetString(DotsConstants::DE_saved_sertificate_id);
  const std::string date = engine::Prefs::GetString(DotsConstants::DE_planted_date);
  std::vector<std::string> lines;
  // A value that is not stored leaves out its line, so the page has one to three lines.
  if (!id.empty()) lines.push_back("Certificate " + id);
  if (!date.empty()) lines.push_back("Planted on " + date);
  lines.push_back("One real tree, planted by you");
  view->Model().SetPage("Tree planting certificate", "tree", std::move(lines));
  // 100 points in from the sides, 200 from top and bottom.
  const engine::Vec2 screen = engine::Camera::ScreenSize();
  // Width and height lose both margins: a screen of 1080 by 1920 gives a frame of 880 by 1520.
  view->SetFrame(100, 200, screen.x - 200, screen.y - 400);
  if (!view->Model().Open(url)) ShowFailure(view, "The certificate's page\ncould not be opened.");
}

void CertificateView::ShowFailure(engine::WebViewPanel* view, const std::string& message) {
  const engine::Vec2 screen = engine::Camera::ScreenSize();
  // The frame is set here too, because a failed request gets here without ShowPage having run.
  view->SetFrame(100, 200, screen.x - 200, screen.y - 400);
  view->Model().ShowMessage(message);
}

engine::WebViewPanel* CertificateView::OpenVideoPage(const std::string& prefab) {
  engine::WebViewPanel* v = Create(prefab);
  if (!v) return nullptr;
  const std::string url = sdk::SdkConfig::Instance().String("impact_service", "explanation_video_url");
  if (url.empty() || !v->Model().Open(url))
    v->Model().ShowMessage("The explanation video\nis not available.");
  // The panel is returned even if it shows just the message; null means that there is no panel at
  // all.
  return v;
}

void CertificateView::Request(engine::Ref<engine::WebViewPanel> view, bool issueNew,
                              std::function<void()> onShown) {
  auto shown = [view, onShown](const std::string& url) {
    engine::WebViewPanel* v = view.Get();
    // If the panel has gone in the meantime the reply is dropped, and onShown is not called.
    if (!v) return;
    ShowPage(v, url);
    if (onShown) onShown();
  };
  auto failed = [view, onShown](const std::string& message) {
    engine::WebViewPanel* v = view.Get();
    if (!v) return;
    ShowFailure(v, "Your tree is planted!\nIts certificate could not\nbe fetched (" + ShortReason(message) +
                       ").\nTap the tree button on the\nhome screen to try again.");
    // Called after a failure too, so onShown means that the panel has something to show, not that
    // a certificate arrived.
    if (onShown) onShown();
  };
  const std::string id = engine::Prefs::GetString(DotsConstants::DE_saved_sertificate_id);
  // Without a stored id there is nothing to fetch, so a new certificate is requested even when
  // issueNew is false.
  if (issueNew || id.empty())
    DotsAPI::PostRestLib(std::move(shown), std::move(failed));
  else
    DotsAPI::Get(id, std::move(shown), std::move(failed));
}

}  // namespace ZudeDoz::Scripts::Controllers
