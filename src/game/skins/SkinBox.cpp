/*
 * Draws one shop tile from a catalogue entry and passes its purchase taps to whoever built it.
 * Awake keeps the podium's own colour and connects the three buttons. Load copies the entry and
 * the callback into the tile, and the tap handlers later work from those copies. No coins are
 * taken and no skin is unlocked here: the callback does that, and Reload then brings the tile up
 * to date.
 */
#include "skins/SkinBox.h"

#include <fmt/format.h>

#include "framework/TransformExtension.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "skins/PreviewSkinUI.h"
#include "skins/SkinHelper.h"
#include "skins/SkinHost.h"
#include "skins/SkinLoader.h"
#include "skins/SkinSelect.h"

namespace {
const bool kRegistered = engine::ComponentType<SkinBox>("SkinBox")
                             .Field("podiumImg", &SkinBox::podiumImg)
                             .Field("equipped", &SkinBox::equipped)
                             .Field("unlockByCoinBtn", &SkinBox::unlockByCoinBtn)
                             .Field("unlockByAdsBtn", &SkinBox::unlockByAdsBtn)
                             .Field("blackImgNotEnoughCoin", &SkinBox::blackImgNotEnoughCoin)
                             .Field("unlockCoinText", &SkinBox::unlockCoinText)
                             .Field("previewSkinUI", &SkinBox::previewSkinUI)
                             .Field("skinLoader", &SkinBox::skinLoader)
                             .Field("selectButton", &SkinBox::selectButton)
                             .Register();

}  // namespace

void SkinBox::Awake() {
  if (engine::Image* podium = podiumImg.Get()) podiumColour_ = podium->GetColor();
  if (engine::Button* b = selectButton.Get()) b->onClick.Add(this, &SkinBox::OnSelect);
  if (engine::Button* b = unlockByAdsBtn.Get()) b->onClick.Add(this, &SkinBox::OnUnlockByAdsClick);
  if (engine::Button* b = unlockByCoinBtn.Get()) b->onClick.Add(this, &SkinBox::OnUnlockByCoinClick);
}

// The price is looked up in the catalogue by name and not taken from the tile's own `num`, so a
// replaced catalogue counts at once. A skin it no longer lists has price 0.
bool SkinBox::CanPay() const { return SaveController::CanBuy(SkinSelect::GetSkinPrice(skinData.skinName)); }

// Every mark and button is switched off first, then only those fitting the state come on, so a
// tile can go from locked to owned without leftovers. Reload passes the tile's own skinData as
// `skin`; assigning it to itself changes nothing, and the callback arrives as a copy, so moving it
// is harmless.
void SkinBox::Load(const SkinData& skin, BuyCallback callback, bool reloadAnim) {
  skinData = skin;
  unlockType = skin.unlockType;
  onBuyCallback = std::move(callback);
  TransformExtension::SetActive(equipped, false);
  TransformExtension::SetActive(unlockByCoinBtn, false);
  TransformExtension::SetActive(unlockByAdsBtn, false);
  TransformExtension::SetActive(blackImgNotEnoughCoin, false);
  if (PreviewSkinUI* preview = previewSkinUI.Get()) preview->SetColor(engine::Color::White());
  // Untinted: an image's colour is its paint here, so the podium gets back its own.
  if (engine::Image* podium = podiumImg.Get()) podium->SetColor(podiumColour_);
  unlocked = SkinHelper::HasUnlockSkin(skin.skinName);
  if (unlocked) {
    TransformExtension::SetActive(equipped, SkinHelper::GetLastSkin() == skin.skinName);
  } else if (unlockType == UnlockType::ADS) {
    TransformExtension::SetActive(unlockByAdsBtn, true);
  } else if (unlockType == UnlockType::COIN) {
    if (engine::Text* text = unlockCoinText.Get())
      text->SetText(fmt::format("{0}", SkinSelect::GetSkinPrice(skin.skinName)));
    TransformExtension::SetActive(unlockByCoinBtn, true);
    TransformExtension::SetActive(blackImgNotEnoughCoin, !CanPay());
  }
  if (!reloadAnim) return;
  // LoadSkin forces the skeleton to be initialised again, so the idle preview is started after it.
  if (SkinLoader* loader = skinLoader.Get()) loader->LoadSkin();
  if (PreviewSkinUI* preview = previewSkinUI.Get()) preview->LoadIdle(skin.skinName);
}

void SkinBox::Reload() { Load(skinData, onBuyCallback, false); }

// Only this tile's worn mark is set here; the mark on the tile worn before goes when that tile is
// loaded again. Tapping a locked video skin, or a coin skin within reach, does nothing.
void SkinBox::OnSelect() {
  if (unlocked) {
    SkinHelper::SetLastSkin(skinData.skinName);
    TransformExtension::SetActive(equipped, true);
  } else if (unlockType == UnlockType::COIN && !CanPay()) {
    SkinHost::Current().ShowNotice("Not enough coins");
  }
}

void SkinBox::OnUnlockByAdsClick() {
  if (onBuyCallback) onBuyCallback(this, skinData, unlockType);
}

void SkinBox::OnUnlockByCoinClick() {
  // Checked again at the tap, because the cover shows the balance as it was at the last Load.
  if (unlockType == UnlockType::COIN && !CanPay()) {
    SkinHost::Current().ShowNotice("Not enough coins");
    return;
  }
  if (onBuyCallback) onBuyCallback(this, skinData, unlockType);
}
