/*
 * Builds the purchase sheet's object tree in code and keeps it in step with LocalStore. Ensure
 * makes a single persistent root, and Awake hangs the shade, card, texts and buttons under it.
 * From then on LateUpdate asks the store each frame for its current sheet and shows, hides or
 * refills the panel to match. The buttons change nothing on screen themselves: they call
 * LocalStore, and the panel goes away once a later poll finds no open sheet.
 */
#include "platform/sdk/store/StoreSheet.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/store/LocalStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"

namespace sdk {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vec2;

// Get on this reference gives null until Ensure has stored a sheet, which is what makes Ensure
// build one.
engine::Ref<StoreSheet>& Existing() {
  static engine::Ref<StoreSheet> sheet;
  return sheet;
}

Image* Fill(GameObject* g, Color color, engine::ImageShape shape, float radius = 0) {
  auto* image = g->AddComponent<Image>();
  image->shape = shape;
  image->cornerRadius = radius;
  image->color = color;
  return image;
}

Text* Label(GameObject* parent, const char* name, Vec2 pos, Vec2 size, float fontSize, Color color,
            float outline) {
  auto* t = engine::RectChild(parent, name, pos, size)->AddComponent<Text>();
  t->fontSize = fontSize;
  t->color = color;
  t->outlineWidth = outline;
  return t;
}

engine::Button* SheetButton(GameObject* parent, const char* name, Vec2 pos, const char* label, Color color) {
  GameObject* g = engine::RectChild(parent, name, pos, {400, 150});
  Image* image = Fill(g, color, engine::ImageShape::RoundedRect, 60);
  image->shadow = true;
  // The returned Text is not kept; the next line finds it again as the Text below this button.
  Label(g, "Label", {0, 0}, {400, 150}, 64, engine::PaletteOr("textLight", Color::White()), 6);
  g->GetComponentInChildren<Text>()->text = label;
  return g->AddComponent<engine::Button>();
}

}  // namespace

StoreSheet* StoreSheet::Ensure() {
  if (StoreSheet* sheet = Existing().Get()) return sheet;
  GameObject* root = GameObject::Create("Store Sheet");
  engine::DontDestroyOnLoad(root);
  // Registered in the draw order when enabled: the order is set first.
  root->SetActive(false);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 32100;  // above every game canvas and the ad overlay
  auto* rt = root->AddComponent<engine::RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  auto* sheet = root->AddComponent<StoreSheet>();
  root->SetActive(true);
  Existing() = sheet;
  return sheet;
}

void StoreSheet::Awake() {
  // The references to the panel, texts and buttons are filled here, so the accessors give null
  // before this has run.
  GameObject* panel = engine::RectChild(gameObject(), "Sheet", {0, 0}, {1080, 1920});
  Fill(panel, engine::PaletteOr("uiPopupShade", {0, 0, 0, 0.7f}), engine::ImageShape::Rect);
  panel_ = panel;
  // A bottom sheet, as phone stores present a purchase.
  GameObject* card = engine::RectChild(panel, "Card", {0, -600}, {1040, 680});
  Image* cardImage =
      Fill(card, engine::PaletteOr("uiPanel", {0.97f, 0.97f, 0.98f, 1}), engine::ImageShape::RoundedRect, 48);
  cardImage->shadow = true;
  const Color dark = engine::PaletteOr("textDark", {0.18f, 0.16f, 0.23f, 1});
  Label(card, "Store", {0, 250}, {960, 80}, 40, engine::PaletteOr("textMuted", {0.45f, 0.45f, 0.5f, 1}), 0)
      ->text = "Local Store";
  product_ = Label(card, "Product", {0, 150}, {960, 110}, 64, dark, 0);
  price_ = Label(card, "Price", {0, 40}, {960, 110}, 76, dark, 0);
  // At 400 wide and 230 to either side of the card's centre, the two buttons span 30 to 430 and
  // -430 to -30, which leaves a gap of 60.
  buy_ =
      SheetButton(card, "Buy", {230, -170}, "Buy", engine::PaletteOr("uiButtonBlue", {0.2f, 0.5f, 0.95f, 1}));
  cancel_ = SheetButton(card, "Cancel", {-230, -160}, "Cancel",
                        engine::PaletteOr("uiButtonGrey", {0.6f, 0.6f, 0.65f, 1}));
  // The handlers capture nothing and look the store up at click time, so they hold no pointer to
  // this sheet.
  buy_->onClick.Add([] { LocalStore::Instance().SheetBuy(); });
  cancel_->onClick.Add([] { LocalStore::Instance().SheetCancel(); });
  // Only the panel is switched off. The root, which carries this component, stays active so that
  // LateUpdate can open the panel again.
  panel->SetActive(false);
}

// Tells the state LateUpdate last applied, not the store's: a sheet opened earlier in the same
// frame still reads as false here.
bool StoreSheet::Showing() const {
  GameObject* panel = panel_.Get();
  return panel && panel->ActiveSelf();
}

void StoreSheet::LateUpdate() {
  const auto sheet = LocalStore::Instance().CurrentSheet();
  GameObject* panel = panel_.Get();
  if (!panel) return;
  // SetActive is called only on a change, whereas the texts below are rewritten every frame while
  // a sheet is open, so a new title or price shows at once.
  if (panel->ActiveSelf() != sheet.has_value()) panel->SetActive(sheet.has_value());
  if (!sheet) return;
  product_->text = sheet->title;
  price_->text = sheet->price;
}

static const bool kRegistered = engine::ComponentType<StoreSheet>("StoreSheet").Register();

}  // namespace sdk
