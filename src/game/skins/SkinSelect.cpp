/*
 * Runs the skin carousel around currentIndex, the catalogue position being looked at, while the
 * worn skin lives in the profile. The two differ while a locked skin is browsed. Stepping
 * refreshes the buttons and the view, and wears the skin if it is owned. Both unlock paths end in
 * OnUnlockSkinSuccess, which records the skin and wears it. Coin and skin events keep the buttons
 * and the view current between steps.
 */
#include "skins/SkinSelect.h"

#include <algorithm>

#include "analytics/AnalyticController.h"
#include "framework/EventSystemServiceStatic.h"
#include "framework/TransformExtension.h"
#include "persistence/SaveController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/analytics/DesignEvents.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "skins/ResourceController.h"
#include "skins/SkinHelper.h"
#include "skins/SkinHost.h"
#include "skins/SkinLoader.h"

namespace {
const bool kRegistered = engine::ComponentType<SkinSelect>("SkinSelect")
                             .Field("skinLoader", &SkinSelect::skinLoader)
                             .Field("skinDisplay", &SkinSelect::skinDisplay)
                             .Field("nextBtn", &SkinSelect::nextBtn)
                             .Field("prevBtn", &SkinSelect::prevBtn)
                             .Field("unlockByAdsButton", &SkinSelect::unlockByAdsButton)
                             .Field("unlockByIAPButton", &SkinSelect::unlockByIAPButton)
                             .Field("priceIAPText", &SkinSelect::priceIAPText)
                             .Field("unlockByCoinButton", &SkinSelect::unlockByCoinButton)
                             .Field("priceGoldText", &SkinSelect::priceGoldText)
                             .Field("blockUnlockCoinButton", &SkinSelect::blockUnlockCoinButton)
                             .Field("unlockedImage", &SkinSelect::unlockedImage)
                             .Field("parent", &SkinSelect::parent)
                             .Field("noThankButton", &SkinSelect::noThankButton)
                             .Field("closeButton", &SkinSelect::closeButton)
                             .Register();

// allSkin returns a reference, so the empty answer has to be an object that outlives the call.
const std::vector<SkinData> kNoSkins;

void LogEvent(const std::string& name) {
  if (AnalyticController* analytics = AnalyticController::Instance()) analytics->LogEvent(name);
}
}  // namespace

// Without a catalogue the answer is 0 too, so a caller cannot tell a free skin from an unlisted
// one.
int SkinSelect::GetSkinPrice(const std::string& skinName) {
  ResourceController* resources = ResourceController::Instance();
  const SkinData* data = resources ? resources->GetSkinData(skinName) : nullptr;
  return data ? data->num : 0;
}

// The order matters: the driver lays the animation over the setup pose, and resetting the slots
// afterwards would undo what it had set on them.
void SkinSelect::RefreshSpineAfterSetSkin(engine::SkeletonGraphic* view) {
  if (!view) return;
  if (engine::Skeleton* pose = view->Skeleton()) pose->SetSlotsToSetupPose();
  if (engine::SkeletonAnimation* driver = view->Animation()) driver->Refresh();
}

const std::vector<SkinData>& SkinSelect::allSkin() const {
  ResourceController* resources = ResourceController::Instance();
  return resources ? resources->skinDatas : kNoSkins;
}

// The index is checked on each call because a replaced catalogue can be shorter than the one it
// was set for. The result is a copy, so it stays valid while events run listeners.
SkinData SkinSelect::currentSkin() const {
  const std::vector<SkinData>& all = allSkin();
  if (currentIndex < 0 || currentIndex >= static_cast<int>(all.size())) return {};
  return all[currentIndex];
}

// Init may itself change the worn skin and send ON_CHANGE_SKIN. It shows the result on its own, so
// listening starts only after it.
void SkinSelect::Start() {
  Init();
  EventSystemServiceStatic::AddListener(this, "ON_COIN_CHANGE", &SkinSelect::OnCoinChange);
  EventSystemServiceStatic::AddListener(this, "ON_CHANGE_SKIN", &SkinSelect::OnChangeSkin);
  subscribed_ = true;
}

void SkinSelect::OnDestroy() {
  if (!subscribed_) return;
  EventSystemServiceStatic::RemoveListener(this, "ON_COIN_CHANGE", &SkinSelect::OnCoinChange);
  EventSystemServiceStatic::RemoveListener(this, "ON_CHANGE_SKIN", &SkinSelect::OnChangeSkin);
}

// The guard keeps a second call from adding the click handlers again, which would make one tap on
// the next button move two skins.
void SkinSelect::Init() {
  if (isInited) return;
  isInited = true;
  const std::vector<SkinData>& all = allSkin();
  auto indexOf = [&all](const std::string& name) {
    auto it = std::find_if(all.begin(), all.end(), [&name](const SkinData& s) { return s.skinName == name; });
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
  };
  // A worn skin the catalogue no longer lists (a replaced catalogue, an old profile). Without a
  // catalogue there is nothing to choose from, and the profile's choice is kept.
  if (!all.empty() && indexOf(SkinHelper::GetLastSkin()) < 0)
    SkinHelper::SetLastSkin(SkinHelper::defaultSkinName);
  // A worn skin in third place gives index 2. One that is not listed gives -1, raised to 0 so the
  // carousel starts at the first entry.
  currentIndex = std::max(0, indexOf(SkinHelper::GetLastSkin()));
  if (SkinLoader* loader = skinLoader.Get()) loader->LoadSkin();
  ShowSkin(SkinHelper::GetLastSkin());

  if (engine::Button* b = nextBtn.Get()) {
    b->onClick.Add(this, &SkinSelect::NextSkin);
    b->onClick.Add(this, &SkinSelect::TrackShopButton);
  }
  if (engine::Button* b = prevBtn.Get()) {
    b->onClick.Add(this, &SkinSelect::PrevSkin);
    b->onClick.Add(this, &SkinSelect::TrackShopButton);
  }
  if (engine::Button* b = unlockByAdsButton.Get()) b->onClick.Add(this, &SkinSelect::UnlockByAds);
  if (engine::Button* b = unlockByIAPButton.Get()) b->onClick.Add(this, &SkinSelect::UnlockByIAP);
  if (engine::Button* b = unlockByCoinButton.Get()) b->onClick.Add(this, &SkinSelect::UnlockByCoin);
  CheckToDisableNavigateButton();
  CheckUnlockButtonStatus();
}

// With five skins the last index is 4; there 4 + 1 is not below 5 and the tap does nothing. The
// carousel does not wrap round.
void SkinSelect::NextSkin() {
  if (currentIndex + 1 >= static_cast<int>(allSkin().size())) return;
  ++currentIndex;
  UpdateSkinByIndex();
}

void SkinSelect::PrevSkin() {
  if (currentIndex <= 0) return;
  --currentIndex;
  UpdateSkinByIndex();
}

// Example: stepping from an owned skin to a locked one changes the view and the buttons, but the
// profile keeps the owned one as worn. Stepping on to another owned skin wears it, and the
// ON_CHANGE_SKIN this sends shows the same skin once more.
void SkinSelect::UpdateSkinByIndex() {
  CheckUnlockButtonStatus();
  CheckToDisableNavigateButton();
  const SkinData skin = currentSkin();
  if (skin.skinName.empty()) return;
  ShowSkin(skin.skinName);
  if (SkinHelper::HasUnlockSkin(skin.skinName)) SkinHelper::SetLastSkin(skin.skinName);
}

// With one skin the last index is 0 and both buttons are hidden. An empty catalogue gives -1 and
// hides both as well.
void SkinSelect::CheckToDisableNavigateButton() {
  const int last = static_cast<int>(allSkin().size()) - 1;
  TransformExtension::SetActive(prevBtn, currentIndex > 0);
  TransformExtension::SetActive(nextBtn, currentIndex < last);
}

// Everything goes off first and at most one state comes on. An owned skin shows its mark whatever
// its unlock type; a locked one that is neither ADS nor COIN gets no button.
void SkinSelect::CheckUnlockButtonStatus() {
  TransformExtension::SetActive(unlockByAdsButton, false);
  TransformExtension::SetActive(unlockByIAPButton, false);
  TransformExtension::SetActive(unlockByCoinButton, false);
  TransformExtension::SetActive(blockUnlockCoinButton, false);
  TransformExtension::SetActive(unlockedImage, false);
  const SkinData skin = currentSkin();
  if (skin.skinName.empty()) return;
  if (SkinHelper::HasUnlockSkin(skin.skinName)) {
    TransformExtension::SetActive(unlockedImage, true);
  } else if (skin.unlockType == UnlockType::ADS) {
    TransformExtension::SetActive(unlockByAdsButton, true);
  } else if (skin.unlockType == UnlockType::COIN) {
    const int price = GetSkinPrice(skin.skinName);
    if (engine::Text* text = priceGoldText.Get()) text->SetText(std::to_string(price));
    TransformExtension::SetActive(unlockByCoinButton, true);
    const bool canPay = SaveController::CanBuy(price);
    if (engine::Button* b = unlockByCoinButton.Get()) b->SetInteractable(canPay);
    TransformExtension::SetActive(blockUnlockCoinButton, !canPay);
  }
}

// Ownership and balance are checked before any coin is taken, so a repeated tap cannot pay twice
// for an owned skin. The price is read once, so the amount checked, taken and reported is the
// same.
void SkinSelect::UnlockByCoin() {
  const SkinData skin = currentSkin();
  if (skin.skinName.empty() || SkinHelper::HasUnlockSkin(skin.skinName)) return;
  const int price = GetSkinPrice(skin.skinName);
  if (!SaveController::CanBuy(price)) return;
  SaveController::MinusCoin(price);
  sdk::DesignEvents::Instance().Resource(sdk::ResourceFlow::Sink, "Coin", price, "SkinSelect", skin.skinName);
  OnUnlockSkinSuccess(skin.skinName);
  // Counts coin purchases only; a video unlock does not come through here.
  ++SaveController::LoadedSaveData().boughtSkinCount;
}

// The name is fixed at the tap, because the carousel may show another skin by the time the video
// has paid. The callback can also run after this component has gone, so the reference is tested
// before use.
void SkinSelect::UnlockByAds() {
  const std::string name = currentSkin().skinName;
  if (name.empty()) return;
  engine::Ref<SkinSelect> self(this);
  SkinHost::Current().ShowRewardAds([self, name] {
    LogEvent("Unlock_skin_RV");
    AnalyticController::SendEventToAdjust(AnalyticController::GetAdjustToken("Unlock_skin_RV"));
    if (SkinSelect* select = self.Get()) select->OnUnlockSkinSuccess(name);
  });
}

// Unlock comes first, since the button check reads ownership from the profile. SetLastSkin brings
// the skin into view through OnChangeSkin, while the buttons are judged for the skin at
// currentIndex.
void SkinSelect::OnUnlockSkinSuccess(const std::string& skin) {
  SkinHelper::Unlock(skin);
  SkinHelper::SetLastSkin(skin);
  CheckUnlockButtonStatus();
  TransformExtension::SetActive(parent, false);
  if (AnalyticController* analytics = AnalyticController::Instance())
    analytics->LogEvent("change_skin", "current_skin", skin);
}

void SkinSelect::SetLastSelectedSkin() { ShowSkin(SkinHelper::GetLastSkin()); }

// The index is left alone, so UpdateSkinByIndex can bring back the buttons that belong to it.
void SkinSelect::HideButtons() {
  TransformExtension::SetActive(nextBtn, false);
  TransformExtension::SetActive(prevBtn, false);
  TransformExtension::SetActive(unlockByAdsButton, false);
  TransformExtension::SetActive(unlockByCoinButton, false);
  TransformExtension::SetActive(unlockByIAPButton, false);
  TransformExtension::SetActive(blockUnlockCoinButton, false);
  TransformExtension::SetActive(unlockedImage, false);
}

// After the short delay the carousel returns to the skin at currentIndex, which may be a locked
// one the player was browsing and not the worn one. The same call restores what HideButtons had
// hidden.
void SkinSelect::ShowNormal() {
  TransformExtension::SetActive(parent, true);
  TransformExtension::SetActive(closeButton, true);
  TransformExtension::SetActive(noThankButton, false);
  engine::Ref<SkinSelect> self(this);
  engine::Tweens::DelayedCall(
      0.05f,
      [self] {
        if (SkinSelect* select = self.Get()) select->UpdateSkinByIndex();
      },
      this)
      .SetUpdate(true);
}

void SkinSelect::ShowNotEnoughCoin() { SkinHost::Current().ShowNotice("Not enough coins"); }

void SkinSelect::TrackShopButton() { LogEvent("shop_button"); }

// A new balance can make the shown skin payable or not, so the coin button and its cover are
// worked out again.
void SkinSelect::OnCoinChange() { CheckUnlockButtonStatus(); }

// Only the view follows the event; currentIndex and the buttons stay where they were.
void SkinSelect::OnChangeSkin() { ShowSkin(SkinHelper::GetLastSkin()); }

// Ends each change of the displayed skin with the refresh that SetSkin needs. An empty name shows
// the default skin and leaves the profile untouched.
void SkinSelect::ShowSkin(const std::string& skin) {
  engine::SkeletonGraphic* view = skinDisplay.Get();
  if (!view) return;
  view->SetSkin(skin.empty() ? SkinHelper::defaultSkinName : skin);
  RefreshSpineAfterSetSkin(view);
}
