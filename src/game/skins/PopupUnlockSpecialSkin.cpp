/*
 * Presents one skin and leads to the home screen whichever way the player leaves. Show records the
 * skin as offered, shrinks the view to nothing and starts a routine that dresses it and brings it
 * back to size. The unlock button grants the skin only from the reward callback, which then closes
 * the popup through the same Hide that the close button uses.
 */
#include "skins/PopupUnlockSpecialSkin.h"

#include "analytics/AnalyticController.h"
#include "audio/SoundController.h"
#include "persistence/SaveController.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "skins/SkinHelper.h"
#include "skins/SkinHost.h"
#include "skins/SkinLoader.h"
#include "skins/SkinSelect.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupUnlockSpecialSkin>("PopupUnlockSpecialSkin")
                             .Base<BasePopup>()
                             .Field("skinDisplay", &PopupUnlockSpecialSkin::skinDisplay)
                             .Field("unlockButton", &PopupUnlockSpecialSkin::unlockButton)
                             .Field("closeButton", &PopupUnlockSpecialSkin::closeButton)
                             .Field("closeShowsInterstitial", &PopupUnlockSpecialSkin::closeShowsInterstitial)
                             .Register();
}  // namespace

void PopupUnlockSpecialSkin::Awake() {
  if (engine::Button* b = unlockButton.Get()) b->onClick.Add(this, &PopupUnlockSpecialSkin::Unlock);
  // The flag is read at the click, so a change made after Awake still counts.
  if (engine::Button* b = closeButton.Get()) b->onClick.Add([this] { Hide(closeShowsInterstitial); });
}

void PopupUnlockSpecialSkin::Show(const std::string& skinName) {
  engine::SkeletonGraphic* view = skinDisplay.Get();
  // Looked up on the view's own object the first time and kept for later shows.
  if (!skinLoader.Get() && view) skinLoader = view->gameObject()->GetComponent<SkinLoader>();
  BasePopup::Show();
  SkinHelper::AddShowedProgressSkin(skinName);
  if (view) {
    // The view stays invisible at scale zero until LoadSkinRoutine restores this scale.
    originScale = view->transform()->LocalScale();
    view->transform()->SetLocalScale({0, 0, 0});
  }
  currentSkinName = skinName;
  if (loadSkinCoroutine) StopCoroutine(loadSkinCoroutine);
  loadSkinCoroutine = StartCoroutine(LoadSkinRoutine());
  if (SoundController* sound = SoundController::Instance()) sound->PlayOpenProgressSkin();
}

engine::Coroutine PopupUnlockSpecialSkin::LoadSkinRoutine() {
  co_await engine::WaitForSeconds(0.2f);
  engine::Ref<engine::SkeletonGraphic> viewRef = skinDisplay;
  co_await engine::WaitUntil([viewRef] { return viewRef.Get() && viewRef.Get()->Animation(); });
  // The wait above ends only with a live view, so no null check is needed.
  engine::SkeletonGraphic* view = viewRef.Get();
  // No wait lies between this and SetSkin, so the view does not spend a frame at full size in the
  // wrong skin.
  view->transform()->SetLocalScale(originScale);
  if (SkinLoader* loader = skinLoader.Get()) loader->LoadSkin();
  view->Initialize(false);
  view->SetSkin(currentSkinName);
  SkinSelect::RefreshSpineAfterSetSkin(view);
  loadSkinCoroutine = {};
}

void PopupUnlockSpecialSkin::Unlock() {
  // Copied, because the popup may be gone or show another skin when the video pays; the unlock
  // itself does not need the popup.
  const std::string name = currentSkinName;
  engine::Ref<PopupUnlockSpecialSkin> self(this);
  SkinHost::Current().ShowRewardAds([self, name] {
    SkinHelper::Unlock(name);
    SkinHelper::SetLastSkin(name);
    // False, so that no interstitial follows the video just watched.
    if (PopupUnlockSpecialSkin* popup = self.Get()) popup->Hide(false);
    if (AnalyticController* analytics = AnalyticController::Instance()) {
      analytics->LogEvent("skin_is_bought",
                          AnalyticController::Parameters{
                              {"shop", false}, {"level", SaveController::highestLevel}, {"coins", false}});
      analytics->LogEvent("Get_skin_RV");
    }
    AnalyticController::SendEventToAdjust(AnalyticController::GetAdjustToken("Get_skin_RV"));
  });
}

void PopupUnlockSpecialSkin::Hide(bool showInterstitial) {
  // The qualified name matters: a plain Hide() would pick the override that calls back into this
  // method, without end.
  BasePopup::Hide();
  SkinHost::Current().GoToMainMenu();
  if (showInterstitial) SkinHost::Current().RequestInterstitial();
}
