/*
 * Builds the ad user interface and keeps it in step with AdNetwork. Ensure creates the root canvas
 * object, Awake builds three hidden panels under it (full-screen ad, banner strip, mediation
 * debugger), and LateUpdate polls the network and copies its state into them. The component stores
 * only references to what it built, with no ad state of its own. Buttons call AdNetwork, and the
 * panels follow at a later LateUpdate instead of being changed by the click handler.
 */
#include "platform/sdk/ads/AdOverlay.h"

#include <cmath>

#include "platform/engine/ColorPalette.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/sdk/ads/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace sdk {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vec2;

// Ensure reuses the overlay held here and builds another when the reference yields null.
engine::Ref<AdOverlay>& Existing() {
  static engine::Ref<AdOverlay> overlay;
  return overlay;
}

Image* Panel(GameObject* g, Color color, engine::ImageShape shape = engine::ImageShape::RoundedRect) {
  auto* image = g->AddComponent<Image>();
  image->shape = shape;
  image->cornerRadius = 36;
  image->color = color;
  return image;
}

Text* Label(GameObject* parent, const char* name, Vec2 pos, Vec2 size, float fontSize) {
  auto* t = engine::RectChild(parent, name, pos, size)->AddComponent<Text>();
  t->fontSize = fontSize;
  t->outlineWidth = 3;
  return t;
}

const char* FormatTitle(AdFormat f) { return f == AdFormat::Rewarded ? "Rewarded video" : "Interstitial"; }

}  // namespace

AdOverlay* AdOverlay::Ensure() {
  if (AdOverlay* overlay = Existing().Get()) return overlay;
  GameObject* root = GameObject::Create("Ad Overlay");
  // Keeps the overlay across scene loads, so an ad on screen does not vanish with the scene that
  // requested it.
  engine::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 32000;  // above every game canvas, popups included
  auto* rt = root->AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  auto* overlay = root->AddComponent<AdOverlay>();
  Existing() = overlay;
  return overlay;
}

void AdOverlay::Awake() {
  GameObject* self = gameObject();

  GameObject* full = engine::RectChild(self, "Full Screen Ad", {0, 0}, {1080, 1920});
  Panel(full, engine::PaletteOr("adShade", {0.05f, 0.05f, 0.08f, 0.96f}), engine::ImageShape::Rect);
  fullScreen_ = full;
  GameObject* card = engine::RectChild(full, "Ad Card", {0, 60}, {900, 1300});
  Panel(card, engine::PaletteOr("adCard", {0.22f, 0.45f, 0.85f, 1}));
  // The whole card is the tap target for a click. The close button is a child of the full-screen
  // panel, not of the card, and has its own handler.
  adButton_ = card->AddComponent<engine::Button>();
  adButton_->onClick.Add([] { AdNetwork::Instance().Click(); });
  GameObject* badge = engine::RectChild(card, "Ad Badge", {-360, 580}, {140, 80});
  Panel(badge, engine::PaletteOr("adBadge", {1, 0.8f, 0.2f, 1}));
  Label(badge, "Label", {0, 0}, {140, 80}, 44)->text = "Ad";
  title_ = Label(card, "Title", {0, 200}, {820, 200}, 80);
  countdown_ = Label(card, "Countdown", {0, -200}, {820, 160}, 64);

  GameObject* close = engine::RectChild(full, "Close", {420, 860}, {120, 120});
  closeImage_ =
      Panel(close, engine::PaletteOr("buttonRed", {0.9f, 0.3f, 0.3f, 1}), engine::ImageShape::Circle);
  closeImage_->sprite = "close";
  close_ = close->AddComponent<engine::Button>();
  // AdNetwork::Close checks CanClose itself, so a tap cannot end an interstitial early even if the
  // button's state is a frame old.
  close_->onClick.Add([] { AdNetwork::Instance().Close(); });

  // The strip's centre is 885 below the middle; with half its height, 75, it reaches 960, which is
  // half of the 1920 layout height.
  GameObject* strip = engine::RectChild(self, "Banner", {0, -885}, {1080, 150});
  Panel(strip, engine::PaletteOr("adBanner", {0.95f, 0.95f, 0.97f, 1}), engine::ImageShape::Rect);
  bannerText_ = Label(strip, "Label", {0, 0}, {1000, 140}, 44);
  banner_ = strip;

  GameObject* dbg = engine::RectChild(self, "Mediation Debugger", {0, 0}, {1000, 1600});
  Panel(dbg, engine::PaletteOr("popupPanel", {0.97f, 0.95f, 0.9f, 1}));
  Label(dbg, "Title", {0, 720}, {900, 120}, 64)->text = "Mediation debugger";
  debuggerText_ = Label(dbg, "Units", {0, 0}, {920, 1300}, 40);
  debuggerText_->outlineWidth = 0;
  debuggerText_->color = engine::PaletteOr("textDark", {0.2f, 0.2f, 0.25f, 1});
  debuggerText_->verticalAlignment = engine::TextVAlign::Top;
  GameObject* dclose = engine::RectChild(dbg, "Close", {430, 730}, {110, 110});
  Panel(dclose, engine::PaletteOr("buttonRed", {0.9f, 0.3f, 0.3f, 1}), engine::ImageShape::Circle)->sprite =
      "close";
  debuggerClose_ = dclose->AddComponent<engine::Button>();
  debuggerClose_->onClick.Add([] { AdNetwork::Instance().CloseMediationDebugger(); });
  debugger_ = dbg;

  // All three start hidden, and LateUpdate switches each on when the network has something for it.
  full->SetActive(false);
  strip->SetActive(false);
  dbg->SetActive(false);
}

void AdOverlay::LateUpdate() {
  auto& network = AdNetwork::Instance();
  const auto showing = network.Current();
  if (GameObject* full = fullScreen_.Get()) {
    // SetActive is called only when the state differs, not on every frame.
    if (full->ActiveSelf() != showing.has_value()) full->SetActive(showing.has_value());
    if (showing) {
      title_->text = std::string(FormatTitle(showing->format)) + "\n<size=40>" + showing->unit + "</size>";
      // Rounding up keeps a started second on display: a 5 second video shows 5 at 0.2 elapsed and
      // 1 at 4.5. Past the end the value is zero or below, which blanks the interstitial's text.
      const int left = static_cast<int>(std::ceil(showing->lengthSeconds - showing->elapsedSeconds));
      if (showing->format == AdFormat::Rewarded)
        countdown_->text = showing->rewardPaid ? "Reward earned!" : "Reward in " + std::to_string(left);
      else
        countdown_->text = left > 0 ? "Close in " + std::to_string(left) : "";
      // The button stays visible but faded and inert until closing is allowed; for a rewarded
      // video that is from the start.
      const bool closable = network.CanClose();
      closeImage_->color.a = closable ? 1.f : 0.35f;
      close_->interactable = closable;
    }
  }
  const auto visible = network.VisibleBanner();
  if (GameObject* strip = banner_.Get()) {
    // A full-screen ad suppresses the strip without touching the network's visible banner, so the
    // strip returns by itself once the ad is gone.
    const bool on = visible.has_value() && !showing;
    if (strip->ActiveSelf() != on) strip->SetActive(on);
    if (on) bannerText_->text = "<color=#888888>Ad</color>  Banner " + *visible;
  }
  if (GameObject* dbg = debugger_.Get()) {
    const bool open = network.MediationDebuggerOpen();
    if (dbg->ActiveSelf() != open) dbg->SetActive(open);
    if (open) {
      std::string lines;
      // The list is rebuilt on each update while the panel is open, so load results appear without
      // any event subscription.
      for (const auto& u : network.Units())
        lines += std::string(AdFormatName(u.format)) + "  " + u.unit + "  " + u.state + "\n";
      debuggerText_->text = lines.empty() ? "No ad units yet" : lines;
    }
  }
}

// The initialiser runs during static initialisation, so the component type is registered without
// an explicit call.
static const bool kRegistered = engine::ComponentType<AdOverlay>("AdOverlay").Register();

}  // namespace sdk
