#include "platform/ui/WebViewPanel.h"

#include "platform/engine/ColorPalette.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

RectTransform* Child(GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
  GameObject* g = GameObject::Create(name, parent->transform());
  auto* rt = g->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  return rt;
}

Color Role(const char* role, Color fallback) {
  auto c = ColorPalette::Find(role);
  return c ? *c : fallback;
}

}  // namespace

void WebViewPanel::Awake() {
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  GameObject* root = Child(gameObject(), "Web View", {0, 0}, {1080, 1920})->gameObject();
  root_ = root;
  auto* shade = root->AddComponent<Image>();
  shade->color = Role("popupShade", {0, 0, 0, 0.7f});

  auto* panel = Child(root, "Panel", {0, 0}, {960, 1500})->gameObject()->AddComponent<Image>();
  panel->shape = ImageShape::RoundedRect;
  panel->cornerRadius = 40;
  panel->color = Role("popupPanel", {0.97f, 0.95f, 0.9f, 1});
  panel->shadow = true;

  auto* bar = Child(panel->gameObject(), "Address Bar", {0, 640}, {880, 110})->gameObject()->AddComponent<Image>();
  bar->shape = ImageShape::RoundedRect;
  bar->cornerRadius = 30;
  bar->color = Role("uiField", {1, 1, 1, 1});
  auto* address = Child(bar->gameObject(), "Address", {0, 0}, {840, 100})->gameObject()->AddComponent<Text>();
  address->fontSize = 36;
  address->bold = false;
  address->color = Role("textDark", {0.2f, 0.2f, 0.25f, 1});
  address_ = address;

  auto* browserImg = Child(panel->gameObject(), "Open In Browser", {0, -600}, {600, 150})->gameObject();
  auto* bimg = browserImg->AddComponent<Image>();
  bimg->shape = ImageShape::RoundedRect;
  bimg->cornerRadius = 60;
  bimg->color = Role("buttonGreen", {0.3f, 0.75f, 0.35f, 1});
  auto* blabel = Child(browserImg, "Label", {0, 0}, {560, 130})->gameObject()->AddComponent<Text>();
  blabel->text = "Open in browser";
  blabel->fontSize = 52;
  blabel->outlineWidth = 3;
  browser_ = browserImg->AddComponent<Button>();
  browser_->onClick.Add([this] { model_.OpenInBrowser(); });

  auto* closeObj = Child(panel->gameObject(), "Close", {430, 700}, {120, 120})->gameObject();
  auto* cimg = closeObj->AddComponent<Image>();
  cimg->shape = ImageShape::Circle;
  cimg->color = Role("buttonRed", {0.9f, 0.3f, 0.3f, 1});
  cimg->sprite = "close";
  close_ = closeObj->AddComponent<Button>();
  close_->onClick.Add([this] { model_.Close(); });
  root->SetActive(false);
}

void WebViewPanel::LateUpdate() {
  GameObject* root = root_.Get();
  if (!root) return;
  if (root->ActiveSelf() != model_.IsOpen()) root->SetActive(model_.IsOpen());
  if (Text* t = address_.Get()) t->text = model_.Url();
}

static const bool kRegistered = ComponentType<WebViewPanel>("WebViewPanel").Register();

}  // namespace engine
