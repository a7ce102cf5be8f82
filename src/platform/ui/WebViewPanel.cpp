/*
 * Builds the panel's object tree once in Awake and leaves it hidden; after that, LateUpdate copies
 * the view model into those objects while the view is open. The two buttons do not change the
 * objects themselves: their handlers call the model, and a following LateUpdate shows the outcome.
 * SetFrame likewise just stores numbers, which LateUpdate turns into canvas units. An address in
 * the model selects the page layout, and an empty one selects the message.
 */
#include "platform/ui/WebViewPanel.h"

#include <algorithm>

#include "platform/device/UrlOpener.h"
#include "platform/engine/ColorPalette.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace engine {
namespace {
constexpr int kLineCount = 3;

Text* AddText(GameObject* parent, const char* name, Vec2 pos, Vec2 size, float fontSize, Color color,
              bool bold) {
  auto* text = RectChild(parent, name, pos, size)->AddComponent<Text>();
  text->fontSize = fontSize;
  text->bold = bold;
  text->color = color;
  return text;
}
// Keeps `go` at `pos` from the given anchor of its parent, so the page fits any frame.
GameObject* Anchor(GameObject* go, Vec2 anchor) {
  // The position is written back unchanged because rects are placed when their position is set;
  // without this call the new anchors would not move the object. The object must already have a
  // RectTransform.
  auto* rt = go->GetComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->SetAnchoredPosition(rt->anchoredPosition);
  return go;
}
}  // namespace

void WebViewPanel::Awake() {
  // Added just when absent, so a rect set up by whoever created the object is kept.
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
  panel_ = panel->gameObject();
  GameObject* page = panel->gameObject();
  const Color dark = PaletteOr("textDark", {0.2f, 0.2f, 0.25f, 1});

  // Hangs from the middle of the top edge, 70 units below it. In the 960-wide panel the bar spans
  // x -320 to 240, clear of the close button, which starts at 370.
  auto* bar = Anchor(RectChild(page, "Address Bar", {-40, -70}, {560, 80}), {0.5f, 1})->AddComponent<Image>();
  bar->shape = ImageShape::RoundedRect;
  bar->cornerRadius = 30;
  bar->color = PaletteOr("uiField", {1, 1, 1, 1});
  auto* address = AddText(bar->gameObject(), "Address", {0, 0}, {530, 70}, 26, dark, false);
  address_ = address;

  title_ = AddText(Anchor(RectChild(page, "Title Area", {0, -190}, {640, 140}), {0.5f, 1}), "Title", {0, 0},
                   {640, 140}, 40, PaletteOr("certificateTitle", {0.16f, 0.45f, 0.22f, 1}), true);
  auto* frame = RectChild(page, "Picture Frame", {0, 70}, {320, 320})->AddComponent<Image>();
  frame->shape = ImageShape::Circle;
  frame->color = PaletteOr("certificateDisc", {0.85f, 0.94f, 0.8f, 1});
  frame->outlineColor = PaletteOr("certificateRing", {0.75f, 0.62f, 0.3f, 1});
  frame->outlineWidth = 12;
  auto* picture = RectChild(frame->gameObject(), "Picture", {0, 0}, {250, 250})->AddComponent<Image>();
  picture->shape = ImageShape::None;
  picture->spriteColor = PaletteOr("treeLeaf", {0.2f, 0.65f, 0.3f, 1});
  picture->spriteScale = 1;
  picture_ = picture;
  // Rows sit at y -170, -240 and -310, with the first in bold. Their order in lines_ is the index
  // LateUpdate uses to pick the model's lines.
  for (int i = 0; i < kLineCount; ++i)
    lines_.push_back(
        AddText(page, "Line", {0, -170.f - 70.f * static_cast<float>(i)}, {640, 64}, 38, dark, i == 0));
  // Overlaps the page's picture and lines, so LateUpdate must show either this text or the page
  // parts.
  message_ = AddText(page, "Message", {0, 0}, {600, 600}, 38, dark, true);

  auto* browserImg = Anchor(RectChild(page, "Open In Browser", {0, 100}, {520, 130}), {0.5f, 0});
  auto* bimg = browserImg->AddComponent<Image>();
  bimg->shape = ImageShape::RoundedRect;
  bimg->cornerRadius = 60;
  bimg->color = PaletteOr("buttonGreen", {0.3f, 0.75f, 0.35f, 1});
  auto* blabel = RectChild(browserImg, "Label", {0, 0}, {500, 120})->AddComponent<Text>();
  blabel->text = "Open in browser";
  blabel->fontSize = 46;
  blabel->outlineWidth = 3;
  browser_ = browserImg->AddComponent<Button>();
  // The handler keeps a plain pointer to this panel, so the panel must still exist whenever the
  // button can be clicked.
  browser_->onClick.Add([this] { model_.OpenInBrowser(); });

  auto* closeObj = Anchor(RectChild(page, "Close", {-60, -70}, {100, 100}), {1, 1});
  auto* cimg = closeObj->AddComponent<Image>();
  cimg->shape = ImageShape::Circle;
  cimg->color = PaletteOr("buttonRed", {0.9f, 0.3f, 0.3f, 1});
  cimg->sprite = "close";
  close_ = closeObj->AddComponent<Button>();
  close_->onClick.Add([this] { model_.Close(); });
  // The child root is switched off rather than the object carrying this component, whose
  // LateUpdate has to run to show the root again.
  root->SetActive(false);
}

// May be called before Awake or while the view is closed, since the values are read at the next
// LateUpdate with an open view. The frame stays in use for later views too.
void WebViewPanel::SetFrame(float x, float y, float width, float height) {
  hasFrame_ = true;
  frame_[0] = x;
  frame_[1] = y;
  frame_[2] = width;
  frame_[3] = height;
}

void WebViewPanel::LateUpdate() {
  GameObject* root = root_.Get();
  // Empty until Awake has built the tree.
  if (!root) return;
  // The model's open flag is the source of truth. The root is switched when the two differ, and
  // the contents are filled below in the same call, so a newly opened view does not show old text.
  if (root->ActiveSelf() != model_.IsOpen()) root->SetActive(model_.IsOpen());
  if (!model_.IsOpen()) return;
  if (GameObject* panel = panel_.Get(); panel && hasFrame_) {
    // Screen points to canvas units: the canvas matches the screen's height.
    const Canvas* canvas = GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    const Vec2 screen = Camera::ScreenSize();
    auto* rt = panel->GetComponent<RectTransform>();
    // Sizes are held to at least 200 by 400 units. The centre below still comes from the requested
    // frame, so an enlarged panel grows equally on both sides.
    const float w = std::max(200.f, frame_[2] / scale), h = std::max(400.f, frame_[3] / scale);
    rt->sizeDelta = {w, h};
    // Turns the frame's centre, measured from the top left, into an offset from the screen's
    // centre with y up. On a 540 by 960 screen at scale 0.5, frame (20, 40, 500, 800) gives size
    // 1000 by 1600 at (0, 80).
    rt->SetAnchoredPosition({(frame_[0] + frame_[2] / 2 - screen.x / 2) / scale,
                             (screen.y / 2 - frame_[1] - frame_[3] / 2) / scale});
    // Children are placed when their position is set: place them again in the new frame.
    for (Transform* child : panel->transform()->Children())
      if (auto* c = child->gameObject()->GetComponent<RectTransform>())
        c->SetAnchoredPosition(c->anchoredPosition);
  }
  const bool page = !model_.Url().empty();
  if (Text* t = address_.Get()) {
    t->text = model_.Url();
    // The parent is the address bar, so its background disappears together with the text.
    t->transform()->Parent()->gameObject()->SetActive(page);
  }
  if (Text* t = title_.Get()) {
    t->text = model_.Title();
    t->gameObject()->SetActive(page);
  }
  if (Image* p = picture_.Get()) {
    p->sprite = model_.Picture();
    // Switches the disc around the picture, so a page without a picture shows no empty ring.
    p->gameObject()->transform()->Parent()->gameObject()->SetActive(page && !model_.Picture().empty());
  }
  // The rows are reused between pages, so unused ones must be blanked: with two lines in the
  // model, the third row gets an empty text. Lines beyond the third are not shown.
  for (size_t i = 0; i < lines_.size(); ++i)
    if (Text* t = lines_[i].Get()) {
      t->text = i < model_.Lines().size() ? model_.Lines()[i] : "";
      t->gameObject()->SetActive(page);
    }
  if (Text* t = message_.Get()) {
    t->text = model_.Message();
    t->gameObject()->SetActive(!page);
  }
  if (Button* b = browser_.Get()) b->gameObject()->SetActive(page && UrlOpener::IsOpenable(model_.Url()));
}

static const bool kRegistered = ComponentType<WebViewPanel>("WebViewPanel").Register();

}  // namespace engine
