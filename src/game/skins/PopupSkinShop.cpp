/*
 * Builds the shop grid over many frames and carries out purchases. Each Show refreshes the preview
 * and restarts InitSkin, which throws the old rows away, adds one tile per frame and finally
 * scrolls to the worn skin. Tiles report a purchase through a callback into OnUnlock, whose video
 * and coin branches both end in OnUnlockSkinSuccess. Events for skin, coin and unlock changes
 * refresh the existing tiles in place without a rebuild.
 */
#include "skins/PopupSkinShop.h"

#include "analytics/AnalyticController.h"
#include "audio/SoundController.h"
#include "framework/EventSystemServiceStatic.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/engine/Resources.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sdk/analytics/DesignEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "skins/PreviewSkinUI.h"
#include "skins/ResourceController.h"
#include "skins/SkinHelper.h"
#include "skins/SkinHost.h"
#include "skins/SkinLoader.h"
#include "skins/SkinSelect.h"
#include "skins/SkinShopRow.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupSkinShop>("PopupSkinShop")
                             .Base<BasePopup>()
                             .Field("skinScrollRect", &PopupSkinShop::skinScrollRect)
                             .Field("skinLoader", &PopupSkinShop::skinLoader)
                             .Field("previewSkinUI", &PopupSkinShop::previewSkinUI)
                             .Field("rowHolder", &PopupSkinShop::rowHolder)
                             .Field("skinShopRowPrefab", &PopupSkinShop::skinShopRowPrefab)
                             .Field("cofettiPs", &PopupSkinShop::cofettiPs)
                             .Field("closeButton", &PopupSkinShop::closeButton)
                             .Field("coinText", &PopupSkinShop::coinText)
                             .Field("deltaY", &PopupSkinShop::deltaY)
                             .Field("showOnStart", &PopupSkinShop::showOnStart)
                             .Register();

// A point of `rect` (its pivot) in the units of `space`, both drawn in one canvas.
engine::Vec2 PivotIn(engine::RectTransform* rect, engine::RectTransform* space) {
  // The canvas is the common frame of both rects, so going through it takes in the scales and
  // offsets of all parents between them.
  const engine::Vec2 canvasPoint = rect->LocalToCanvas().Apply({0, 0});
  return space->LocalToCanvas().Inverse().Apply(canvasPoint);
}
}  // namespace

PopupSkinShop* PopupSkinShop::Find() {
  if (PopupSkinShop* shop = Instance()) return shop;
  return engine::FindObjectOfType<PopupSkinShop>(true);
}

void PopupSkinShop::OnSingletonAwake() {
  if (engine::Button* b = closeButton.Get()) b->onClick.Add([this] { Hide(); });
}

void PopupSkinShop::Start() {
  EventSystemServiceStatic::AddListener(this, "ON_CHANGE_SKIN", &PopupSkinShop::OnSetSkin);
  EventSystemServiceStatic::AddListener(this, "ON_COIN_CHANGE", &PopupSkinShop::OnCoinChange);
  EventSystemServiceStatic::AddListener(this, "ON_UNLOCK_SKIN", &PopupSkinShop::Reload);
  // Start may never run on a shop that stays hidden, so OnSingletonDestroy needs to know whether
  // there are listeners to remove.
  subscribed_ = true;
  if (showOnStart) Show();
}

void PopupSkinShop::OnSingletonDestroy() {
  if (!subscribed_) return;
  EventSystemServiceStatic::RemoveListener(this, "ON_CHANGE_SKIN", &PopupSkinShop::OnSetSkin);
  EventSystemServiceStatic::RemoveListener(this, "ON_COIN_CHANGE", &PopupSkinShop::OnCoinChange);
  EventSystemServiceStatic::RemoveListener(this, "ON_UNLOCK_SKIN", &PopupSkinShop::Reload);
}

void PopupSkinShop::Show() {
  BasePopup::Show();
  if (engine::Text* text = coinText.Get()) text->SetText(std::to_string(SaveController::coin));
  // Has to follow BasePopup::Show, because PreviewSkinUI::Load ignores a preview that is not
  // active in the hierarchy.
  OnSetSkin();
  if (initSkinCoroutine) StopCoroutine(initSkinCoroutine);
  // Keeps GridBuilt false from here until the new build is through.
  built_ = false;
  initSkinCoroutine = StartCoroutine(InitSkin());
}

void PopupSkinShop::Hide() {
  // Hiding ends the build; the next Show starts it over.
  initSkinCoroutine = {};
  BasePopup::Hide();
}

void PopupSkinShop::OnSetSkin() {
  if (SkinLoader* loader = skinLoader.Get()) loader->LoadSkin();
  if (PreviewSkinUI* preview = previewSkinUI.Get()) preview->Load(SkinHelper::GetLastSkin(), true);
  Reload();
}

// Rows destroyed since they were listed come back as null from their Ref and are skipped.
void PopupSkinShop::Reload() {
  for (const auto& ref : skinShopRows)
    if (SkinShopRow* row = ref.Get()) row->Reload();
}

void PopupSkinShop::OnCoinChange() {
  if (engine::Text* text = coinText.Get()) text->SetText(std::to_string(SaveController::coin));
  Reload();
}

// The work is spread at one tile per frame, so a catalogue of 30 skins takes about 30 frames to
// appear. Both lists are emptied first, so they describe only the current build.
engine::Coroutine PopupSkinShop::InitSkin() {
  for (const auto& ref : skinShopRows)
    if (SkinShopRow* row = ref.Get()) {
      // Hidden before being destroyed, so that an old row cannot show beside the new ones.
      row->gameObject()->SetActive(false);
      engine::Destroy(row->gameObject());
    }
  skinShopRows.clear();
  skinBoxes.clear();

  ResourceController* catalogue = ResourceController::Instance();
  // A copy, because the loop waits between tiles and ResourceController::BindSkinShopData may
  // replace the catalogue in the meantime. Without a controller the list is empty.
  const std::vector<SkinData> skins = catalogue ? catalogue->skinDatas : std::vector<SkinData>{};
  SkinShopRow* row = GetNewRow();
  int inRow = 0;
  engine::Ref<PopupSkinShop> self(this);
  // A row that could not be created ends the loop, since there is nowhere to put the remaining
  // tiles.
  for (size_t i = 0; i < skins.size() && row; ++i) {
    // The tile keeps this callback, so it holds a Ref to the shop and does nothing once the shop
    // is gone.
    if (SkinBox* box = row->Add(skins[i], [self](SkinBox* b, const SkinData& s, UnlockType t) {
          if (PopupSkinShop* shop = self.Get()) shop->OnUnlock(b, s, t);
        }))
      skinBoxes.push_back(box);
    // The next row is made only if a skin is left for it: seven skins give rows of 3, 3 and 1,
    // while six give two rows and no empty third.
    if (++inRow == TILES_PER_ROW && i + 1 < skins.size()) {
      row = GetNewRow();
      inRow = 0;
    }
    co_await engine::NextFrame();
  }
  built_ = true;
  co_await engine::WaitForSeconds(0.5f);
  FocusCurrentSkin();
  // GridBuilt also checks this handle, so it turns true only now, after the pause and the scroll.
  initSkinCoroutine = {};
}

// Returns null after logging when the template cannot be created or lacks its SkinShopRow; an
// object without one is destroyed so that no stray stays in the holder.
SkinShopRow* PopupSkinShop::GetNewRow() {
  engine::RectTransform* holder = rowHolder.Get();
  engine::GameObject* go =
      engine::Resources::Instantiate(skinShopRowPrefab, holder ? holder->transform() : nullptr);
  SkinShopRow* row = go ? go->GetComponent<SkinShopRow>() : nullptr;
  if (!row) {
    engine::Log::Error("PopupSkinShop: template \"{}\" has no SkinShopRow", skinShopRowPrefab);
    if (go) engine::Destroy(go);
    return nullptr;
  }
  row->ResetUI();
  engine::Transform* t = go->transform();
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(0);
  t->SetLocalScale({1, 1, 1});
  skinShopRows.push_back(row);
  // Comes after the push, because the height is summed over skinShopRows.
  FitRowHolder();
  return row;
}

void PopupSkinShop::FitRowHolder() {
  // The holder grows with its rows so the scroll view can reach the last one.
  engine::RectTransform* holder = rowHolder.Get();
  if (!holder) return;
  auto* layout = holder->GetComponent<engine::LayoutGroup>();
  float height = layout ? layout->paddingTop + layout->paddingBottom : 0;
  int count = 0;
  for (const auto& ref : skinShopRows)
    if (SkinShopRow* row = ref.Get()) {
      if (auto* rect = row->GetComponent<engine::RectTransform>()) height += rect->Size().y;
      ++count;
    }
  // Spacing lies between rows only. Three rows of 200 with a spacing of 20 and padding of 10 at
  // each end give 20 + 600 + 40 = 660.
  if (layout && count > 1) height += layout->spacing * static_cast<float>(count - 1);
  holder->SetSizeWithCurrentAnchors(1, height);
}

// If no tile carries the worn skin, the scroll position stays as it is. Should a name occur twice,
// the later tile is taken.
void PopupSkinShop::FocusCurrentSkin() {
  const std::string worn = SkinHelper::GetLastSkin();
  SkinBox* target = nullptr;
  for (const auto& ref : skinBoxes)
    if (SkinBox* box = ref.Get(); box && box->skinData.skinName == worn) target = box;
  if (target)
    if (auto* rect = target->GetComponent<engine::RectTransform>()) SnapTo(rect);
}

void PopupSkinShop::SnapTo(engine::RectTransform* target) {
  engine::ScrollRect* scroll = skinScrollRect.Get();
  engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
  auto* space = scroll ? scroll->GetComponent<engine::RectTransform>() : nullptr;
  if (!target || !content || !space) return;
  // Tile positions are read just below, so the layout has to be up to date first.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  const engine::Vec2 contentAt = PivotIn(content, space);
  const engine::Vec2 targetAt = PivotIn(target, space);
  const engine::Vec2 anchored = content->AnchoredPosition();
  // Leftover scroll speed would otherwise carry the content away from the new position.
  scroll->StopMovement();
  // Content and target move together, so their distance does not depend on the current scroll.
  // With the content at 0, the target at -500 and deltaY at 50, the content goes to 450, which
  // leaves the tile 50 below the content's anchor. The horizontal position is kept.
  scroll->SetContentPosition({anchored.x, contentAt.y - targetAt.y - deltaY});
}

// Any type other than ADS is handled as a coin purchase.
void PopupSkinShop::OnUnlock(SkinBox* box, const SkinData& skin, UnlockType unlockType) {
  engine::Ref<SkinBox> boxRef(box);
  if (unlockType == UnlockType::ADS) {
    engine::Ref<PopupSkinShop> self(this);
    // The reward arrives by callback, so the shop and tile are held as Refs and the skin as a
    // copy.
    SkinHost::Current().ShowRewardAds([self, boxRef, skin] {
      if (AnalyticController* analytics = AnalyticController::Instance())
        analytics->LogEvent("Unlock_skin_RV");
      AnalyticController::SendEventToAdjust(AnalyticController::GetAdjustToken("Unlock_skin_RV"));
      if (PopupSkinShop* shop = self.Get()) shop->OnUnlockSkinSuccess(boxRef.Get(), skin);
    });
    return;
  }
  const int price = SkinSelect::GetSkinPrice(skin.skinName);
  // The tile checks the price first; a caller that did not is refused rather than run into debt.
  if (!SaveController::CanBuy(price)) {
    SkinHost::Current().ShowNotice("Not enough coins");
    return;
  }
  // Reached only once CanBuy has agreed, and the coins are taken before the skin is handed over.
  SaveController::MinusCoin(price);
  sdk::DesignEvents::Instance().Resource(sdk::ResourceFlow::Sink, "Coin", price, "SkinSelect", skin.skinName);
  OnUnlockSkinSuccess(boxRef.Get(), skin);
  // The video branch has returned by now, so this method counts coin purchases only.
  ++SaveController::LoadedSaveData().boughtSkinCount;
}

// A purchased skin is put on at once. The tile may be null if the grid was rebuilt in the
// meantime; that skips its refresh but not the unlock.
void PopupSkinShop::OnUnlockSkinSuccess(SkinBox* box, const SkinData& skin) {
  SkinHelper::Unlock(skin.skinName);
  SkinHelper::SetLastSkin(skin.skinName);
  if (box) box->Reload();
  if (SoundController* sound = SoundController::Instance()) sound->PlayUnlockSkinSound();
  if (engine::GameObject* confetti = cofettiPs.Get())
    if (auto* particles = confetti->GetComponent<engine::ParticleSystem>()) particles->Play();
  if (AnalyticController* analytics = AnalyticController::Instance()) {
    analytics->LogEvent("change_skin", "current_skin", skin.skinName);
    // The special-skin offer sends the same event with "shop" false, which keeps the two sources
    // apart.
    analytics->LogEvent("skin_is_bought",
                        AnalyticController::Parameters{{"shop", true},
                                                       {"level", SaveController::highestLevel},
                                                       {"coins", skin.unlockType == UnlockType::COIN}});
  }
}
