/*
 * Runs a web view from a few buttons and keeps one view at a time in `view`. Post and Video both
 * go through Close first, so the previous view is destroyed before another takes its place. Post
 * then hooks up the new view's events and sends the certificate request last, so the handlers are
 * in place before a page can start.
 */
#include "impact/TestWebView.h"

#include "impact/CertificateView.h"
#include "impact/DotsEventsController.h"
#include "impact/TreeUi.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/WebViewPanel.h"

namespace ZudeDoz::Scripts::Controllers {
namespace {
const bool kRegistered = engine::ComponentType<TestWebView>("TestWebView")
                             .Field("close", &TestWebView::close)
                             .Field("post", &TestWebView::post)
                             .Field("video", &TestWebView::video)
                             .Field("closeView", &TestWebView::closeView)
                             .Field("prefab", &TestWebView::prefab)
                             .Register();
}  // namespace

void TestWebView::Awake() {
  TreeUi::OnClick(close, this, &TestWebView::Close);
  TreeUi::OnClick(closeView, this, &TestWebView::Close);
  TreeUi::OnClick(post, this, &TestWebView::Post);
  TreeUi::OnClick(video, this, &TestWebView::Video);
}

engine::WebViewPanel* TestWebView::NewView() {
  Close();
  engine::WebViewPanel* v = CertificateView::Create(prefab);
  view = v;
  return v;
}

void TestWebView::Close() {
  // Destroys from the topmost ancestor down, so the objects around the panel go with it.
  if (engine::WebViewPanel* v = view.Get()) engine::Destroy(v->transform()->Root()->gameObject());
  view = {};
}

void TestWebView::Post() {
  engine::WebViewPanel* v = NewView();
  if (!v) return;
  engine::Ref<TestWebView> self = this;
  // Captures a Ref instead of `this`, so a page that starts after this component is gone does
  // nothing.
  v->Model().pageStarted.Add([self](const std::string&) {
    if (TestWebView* t = self.Get()) TreeUi::Show(t->closeView, true);
  });
  v->Model().closed.Add([] { DotsEventsController::SendLeaveShareScreen(); });
  CertificateView::Request(view, true, nullptr);
}

void TestWebView::Video() {
  Close();
  view = CertificateView::OpenVideoPage(prefab);
}

}  // namespace ZudeDoz::Scripts::Controllers
