#include "platform/ui/WebViewPanel.h"

#include "platform/engine/ColorPalette.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace engine {
void WebViewPanel::Awake() {
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  GameObject* root = RectChild(gameObject(), "Web View", {0, 0}, {1080, 1920});
  root_ = root;
  auto* shade = root->AddComponent<Image>();
  shade->color = PaletteOr("popupShade", {0, 0, 0, 0.7f});

  auto* panel = RectChild(root, "Panel", {0, 0}, {960, 1500})->AddComponent<Image>();
  panel->shape = ImageShape::RoundedRect;
  panel->cornerRadius = 40;
  panel->color = PaletteOr("popupPanel", {0.97f, 0.95f, 0.9f, 1});
  panel->shadow = true;

  auto* bar = RectChild(panel->gameObject(), "Address Bar", {0, 640}, {880, 110})->AddComponent<Image>();
  bar->shape = ImageShape::RoundedRect;
  bar->cornerRadius = 30;
  bar->color = PaletteOr("uiField", {1, 1, 1, 1});
  auto* address = RectChild(bar->gameObject(), "Address", {0, 0}, {840, 100})->AddComponent<Text>();
  address->fontSize = 36;
  address->bold = false;
  address->color = PaletteOr("textDark", {0.2f, 0.2f, 0.25f, 1});
  address_ = address;

  auto* browserImg = RectChild(panel->gameObject(), "Open In Browser", {0, -600}, {600, 150});
  auto* bimg = browserImg->AddComponent<Image>();
  bimg->shape = ImageShape::RoundedRect;
  bimg->cornerRadius = 60;
  bimg->color = PaletteOr("buttonGreen", {0.3f, 0.75f, 0.35f, 1});
  auto* blabel = RectChild(browserImg, "Label", {0, 0}, {560, 130})->AddComponent<Text>();
  blabel->text = "Open in browser";
  blabel->fontSize = 52;
  blabel->outlineWidth = 3;
  browser_ = browserImg->AddComponent<Button>();
  browser_->onClick.Add([this] { model_.OpenInBrowser(); });

  auto* closeObj = RectChild(panel->gameObject(), "Close", {430, 700}, {120, 120});
  auto* cimg = closeObj->AddComponent<Image>();
  cimg->shape = ImageShape::Circle;
  cimg->color = PaletteOr("buttonRed", {0.9f, 0.3f, 0.3f, 1});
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
