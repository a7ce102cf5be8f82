/*
 * Puts a popup's coin counter in the place of the HUD's. OnEnable aligns this rectangle with an
 * active CoinZone, hides the active zones and keeps handles to them in hidden_, from which
 * OnDisable shows them again. Align carries the target's corners from one canvas to the other.
 */
#include "screens/HudCoinCounterCover.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "props/CoinZone.h"

namespace {
const bool kRegistered = engine::ComponentType<HudCoinCounterCover>("HudCoinCounterCover").Register();

// Corners 0 and 2 are taken as diagonal opposites: (0, 0) and (10, 4) give (5, 2).
engine::Vec2 Centre(const engine::Vec2 corners[4]) { return (corners[0] + corners[2]) * 0.5f; }
}  // namespace

bool HudCoinCounterCover::Align(engine::RectTransform& rect, const engine::RectTransform& target) {
  engine::Canvas* own = rect.GetCanvas();
  engine::Canvas* theirs = target.GetCanvas();
  if (!own || !theirs) return false;
  engine::Vec2 to[4], from[4];
  target.GetCanvasCorners(to);
  // The two canvases may have different units, so the corners pass through screen space.
  for (engine::Vec2& p : to) p = own->ScreenToCanvas(theirs->CanvasToScreen(p));
  rect.GetCanvasCorners(from);
  // Canvas units to the parent's units, in which the anchored position and size are kept.
  engine::Affine2 toParent;
  if (auto* parent = rect.transform()->Parent())
    if (auto* parentRect = parent->gameObject()->GetComponent<engine::RectTransform>())
      toParent = parentRect->LocalToCanvas().Inverse();
  // Centres are compared, not corners, because the rectangle still has its old size here.
  const engine::Vec2 shift = toParent.ApplyVector(Centre(to) - Centre(from));
  const engine::Vec2 size = toParent.ApplyVector(to[2] - to[0]);
  rect.SetAnchoredPosition(rect.AnchoredPosition() + shift);
  // The pivot stays on the same relative spot, so a centred pivot keeps the centre in place.
  const engine::Vec2 pivotShift{(rect.pivot.x - 0.5f) * (size.x - rect.Size().x),
                                (rect.pivot.y - 0.5f) * (size.y - rect.Size().y)};
  // pivotShift had to be worked out before these calls, as it needs the old size. Growing from 100
  // to 140 wide with pivot x at 0 gives -0.5 * 40 = -20, which moves the left edge out by half the
  // growth.
  rect.SetSizeWithCurrentAnchors(0, size.x);
  rect.SetSizeWithCurrentAnchors(1, size.y);
  rect.SetAnchoredPosition(rect.AnchoredPosition() + pivotShift);
  return true;
}

void HudCoinCounterCover::OnEnable() {
  hidden_.clear();
  auto* rect = gameObject()->GetComponent<engine::RectTransform>();
  bool aligned = false;
  for (CoinZone* zone : engine::FindObjectsOfType<CoinZone>()) {
    engine::GameObject* hud = zone->gameObject();
    // Zones that are already inactive stay out of hidden_, so OnDisable does not switch them on.
    if (!hud->ActiveInHierarchy()) continue;
    if (!aligned && rect)
      if (auto* target = hud->GetComponent<engine::RectTransform>()) aligned = Align(*rect, *target);
    hud->SetActive(false);
    hidden_.push_back(hud);
  }
}

void HudCoinCounterCover::OnDisable() {
  for (const engine::Ref<engine::GameObject>& ref : hidden_)
    if (engine::GameObject* hud = ref.Get(); hud && !hud->IsDestroyPending()) hud->SetActive(true);
  hidden_.clear();
}
