/*
 * Keeps the tree button's look in step with the feature's state and routes its tap. Enabling the
 * object runs Refresh, which either switches it off or sets the ribbon, the level text and the
 * looping badge. Click tests its outcomes in order: certificate page, wiggle, or the OnClick
 * delegate. The page is kept in view, through which CloseCertificate asks it to close, and
 * background and close are shown and hidden along with it.
 */
#include "impact/DotsTreeButton.h"

#include "impact/CertificateView.h"
#include "impact/DotsConstants.h"
#include "impact/DotsEventsController.h"
#include "impact/TreeRules.h"
#include "impact/TreeUi.h"
#include "impact/WiggleButton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WebViewPanel.h"

namespace ZudeDoz::Scripts {
namespace {
const bool kRegistered =
    engine::ComponentType<DotsTreeButton>("DotsTreeButton")
        .Field("wiigle", &DotsTreeButton::wiigle)
        .Field("_actionAvailableanimationBadge", &DotsTreeButton::_actionAvailableanimationBadge)
        .Field("text", &DotsTreeButton::text)
        .Field("ribbon", &DotsTreeButton::ribbon)
        .Field("open", &DotsTreeButton::open)
        .Field("close", &DotsTreeButton::close)
        .Field("background", &DotsTreeButton::background)
        .Field("prefab", &DotsTreeButton::prefab)
        .Field("infoSprite", &DotsTreeButton::infoSprite)
        .Register();
}  // namespace

void DotsTreeButton::Awake() {
  TreeUi::OnClick(close, this, &DotsTreeButton::CloseCertificate);
  TreeUi::OnClick(open, this, &DotsTreeButton::Click);
}

void DotsTreeButton::OnEnable() { Refresh(); }

void DotsTreeButton::CloseCertificate() {
  TreeUi::Show(background, false);
  TreeUi::Show(close, false);
  if (engine::WebViewPanel* v = view.Get()) v->Model().Close();
}

void DotsTreeButton::Refresh() {
  if (!TreeRules::TreeButtonVisible()) {
    gameObject()->SetActive(false);
    return;
  }
  const bool locked = TreeRules::RibbonShown();
  TreeUi::Show(ribbon, locked);
  if (engine::Text* t = text.Get())
    t->SetText("REACh LEVEL " + std::to_string(DotsConstants::Remote::DE_feature_level_unlock()));
  // Refresh runs again on every enable. A second sequence on the same badge would read its height
  // in mid-move and bounce around the wrong resting place, so an existing one is left alone.
  if (_animIndicatorSequence.Core()) return;
  bool info = false;
  if (!TreeRules::BadgeShown(&info)) return;
  if (info)
    if (engine::GameObject* badge = _actionAvailableanimationBadge.Get())
      if (auto* image = badge->GetComponent<engine::Image>()) image->sprite = infoSprite;
  StartBadge();
}

void DotsTreeButton::StartBadge() {
  engine::GameObject* badge = _actionAvailableanimationBadge.Get();
  if (!badge) return;
  badge->SetActive(true);
  engine::Transform* t = badge->transform();
  const float y = t->LocalPosition().y;
  _animIndicatorSequence = engine::Tweens::NewSequence();
  // One round swings for 0.6 s and dips 15 units for another 0.6 s. It ends at angle 0 and height
  // y, so the endless restart shows no jump.
  _animIndicatorSequence.Append(engine::Tweens::LocalRotate(t, 15, 0.1f))
      .Append(engine::Tweens::LocalRotate(t, -15, 0.2f))
      .Append(engine::Tweens::LocalRotate(t, 15, 0.2f))
      .Append(engine::Tweens::LocalRotate(t, 0, 0.1f))
      .Append(engine::Tweens::LocalMoveY(t, y - 15, 0.3f))
      .Append(engine::Tweens::LocalMoveY(t, y, 0.3f));
  _animIndicatorSequence.SetLoops(-1, engine::LoopType::Restart).SetTarget(badge);
}

void DotsTreeButton::Click() {
  // Completion is tested before the ribbon, so a planted tree opens its certificate whatever the
  // unlock level says.
  if (DotsConstants::FeatureCompleted()) {
    // The page of an earlier tap goes with its whole root object, so pages don't pile up.
    if (engine::WebViewPanel* old = view.Get()) engine::Destroy(old->transform()->Root()->gameObject());
    engine::WebViewPanel* v = Controllers::CertificateView::Create(prefab);
    view = v;
    if (!v) return;
    // The page's handlers may run after this button is gone, so they hold a Ref and look the
    // button up each time.
    engine::Ref<DotsTreeButton> self = this;
    v->Model().pageStarted.Add([self](const std::string&) {
      if (DotsTreeButton* b = self.Get()) {
        TreeUi::Show(b->background, true);
        TreeUi::Show(b->close, true);
      }
    });
    v->Model().closed.Add([self] {
      DotsEventsController::SendLeaveShareScreen();
      if (DotsTreeButton* b = self.Get()) {
        TreeUi::Show(b->background, false);
        TreeUi::Show(b->close, false);
      }
    });
    Controllers::CertificateView::Request(view, false, [self] {
      if (DotsTreeButton* b = self.Get()) {
        TreeUi::Show(b->background, true);
        TreeUi::Show(b->close, true);
      }
    });
    return;
  }
  if (TreeRules::RibbonShown()) {
    DotsEventsController::SendHomeBeforeUnlock();
    if (Animation::WiggleButton* w = wiigle.Get()) w->Play();
    return;
  }
  // Reached only when the tree is unlocked and not yet planted.
  OnClick.Invoke();
  DotsEventsController::SendHomeAfterUnlock();
}

}  // namespace ZudeDoz::Scripts
