/*
 * Builds the challenge grid afresh at each showing: the status of each level goes into a list for
 * the level boxes, and shortly afterwards the list jumps to the row of the last level that is not
 * locked. The bundle offer hangs on one saved flag, turnBaseSaveData.unlockAllLevel, which hides
 * the offer button here and stops the offer popup from opening. Buttons are wired in Awake, and
 * the purchase listener lives from Start to OnDestroy.
 */
#include "screens/PopupSelectLevelTurnBase.h"

#include <vector>

#include "config/GameConfig.h"
#include "framework/EventSystemServiceStatic.h"
#include "monetization/IAPController.h"
#include "persistence/SaveController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/LevelBoxController.h"
#include "screens/PopupUnlockAllLevelBundle.h"
#include "session/LevelController.h"

namespace {
const bool kRegistered =
    engine::ComponentType<PopupSelectLevelTurnBase>("PopupSelectLevelTurnBase")
        .Base<BasePopup>()
        .Field("closeButton", &PopupSelectLevelTurnBase::closeButton)
        .Field("levelBoxController", &PopupSelectLevelTurnBase::levelBoxController)
        .Field("buttonOpenPopupUnlockAllLevel", &PopupSelectLevelTurnBase::buttonOpenPopupUnlockAllLevel)
        .Field("unlockAllPriceText", &PopupSelectLevelTurnBase::unlockAllPriceText)
        .Register();
constexpr const char* kBuyBundle = "ON_BUY_BUNDLE_UNLOCK_ALL_LEVEL";
}  // namespace

void PopupSelectLevelTurnBase::Awake() {
  if (engine::Button* button = closeButton.Get()) button->onClick.Add([this] { Hide(); });
  if (engine::GameObject* g = buttonOpenPopupUnlockAllLevel.Get())
    if (auto* button = g->GetComponent<engine::Button>())
      button->onClick.Add(this, &PopupSelectLevelTurnBase::OpenPopupUnlockAllLevel);
}

void PopupSelectLevelTurnBase::Start() {
  EventSystemServiceStatic::AddListener(this, kBuyBundle, &PopupSelectLevelTurnBase::OnBuyBundle);
  subscribed_ = true;
}

void PopupSelectLevelTurnBase::OnDestroy() {
  // An object destroyed before its Start has no listener to remove, which is what subscribed_
  // records.
  if (subscribed_)
    EventSystemServiceStatic::RemoveListener(this, kBuyBundle, &PopupSelectLevelTurnBase::OnBuyBundle);
  subscribed_ = false;
}

void PopupSelectLevelTurnBase::Show() {
  BasePopup::Show();
  IAPController* iap = IAPController::Instance();
  if (engine::Text* t = unlockAllPriceText.Get())
    t->SetText(iap ? iap->GetBundleUnlockAllLevelPrice() : "N/A");
  const bool allUnlocked = SaveController::turnBaseSaveData.unlockAllLevel;
  if (engine::GameObject* g = buttonOpenPopupUnlockAllLevel.Get()) g->SetActive(!allUnlocked);

  const int total = LevelController::GetTotalLevel(GameMode::TurnBase);
  std::vector<LevelBoxData> data;
  data.reserve(total);
  // Stays 1 when every level is locked, so the list then opens on row 0.
  int jump = 1;
  bool allDone = true;
  for (int n = 1; n <= total; ++n) {
    const LevelStatus status = GameConfig::TurnBaseLevelStatus(n);
    data.push_back({status, n});
    // Locked levels count neither for the jump nor against allDone, so allDone means that each
    // open level is completed. With levels 1 to 4 completed and the rest locked, it is true and
    // jump is 4.
    if (status == LevelStatus::Locked) continue;
    jump = n;
    if (status != LevelStatus::Completed) allDone = false;
  }

  SaveData& save = SaveController::LoadedSaveData();
  // The first visit is only recorded and saved; the bundle is offered unasked from the second
  // visit on, and only while allDone holds.
  if (!save.visitedPopupSelectTurnBaseLevel) {
    save.visitedPopupSelectTurnBaseLevel = true;
    SaveController::Save();
  } else if (allDone) {
    PopupUnlockAllLevelBundle::OfferIfLocked();
  }

  if (LevelBoxController* boxes = levelBoxController.Get()) boxes->LoadData(std::move(data));
  // Levels count from 1 and rows from 0: levels 1 to 3 give row 0, and level 7 gives (7 - 1) / 3 =
  // 2.
  const int row = (jump - 1) / kJumpRowWidth;
  engine::Ref<PopupSelectLevelTurnBase> self(this);
  engine::Tweens::DelayedCall(
      kJumpDelaySeconds,
      [self, row] {
        // The popup may be destroyed during the delay, so it is looked up again through the Ref
        // instead of capturing this.
        PopupSelectLevelTurnBase* popup = self.Get();
        if (!popup) return;
        popup->jumpedRow_ = row;
        if (LevelBoxController* boxes = popup->levelBoxController.Get())
          if (engine::RecyclingList* list = boxes->scroller.Get()) list->JumpToRow(row);
      },
      this)
      .SetUpdate(true);
}

void PopupSelectLevelTurnBase::OpenPopupUnlockAllLevel() { PopupUnlockAllLevelBundle::OfferIfLocked(); }

void PopupSelectLevelTurnBase::OnBuyBundle() {
  // The event alone is not enough: the button goes only once the save says that all levels are
  // unlocked.
  if (!SaveController::turnBaseSaveData.unlockAllLevel) return;
  if (engine::GameObject* g = buttonOpenPopupUnlockAllLevel.Get()) g->SetActive(false);
}
