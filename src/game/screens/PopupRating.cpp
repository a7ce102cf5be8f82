/*
 * Asks for a star rating and acts on the number chosen: four stars or more open the native rating
 * popup, fewer store the app version in the save data. Start wires the buttons once; each Show
 * clears the stars and hides the Later button until a real-time delay has passed. Later stores the
 * time of the refusal.
 */
#include "screens/PopupRating.h"

#include "analytics/AnalyticController.h"
#include "framework/DeviceClock.h"
#include "persistence/SaveController.h"
#include "platform/device/AppInfo.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "session/RatingController.h"

namespace {
const bool kRegistered = engine::ComponentType<PopupRating>("PopupRating")
                             .Field("stars", &PopupRating::stars)
                             .Field("laterButton", &PopupRating::laterButton)
                             .Field("rateButton", &PopupRating::rateButton)
                             .Register();

void LogEvent(const std::string& name) {
  if (AnalyticController* analytics = AnalyticController::Instance()) analytics->LogEvent(name);
}
RatingData& Rating() { return SaveController::LoadedSaveData().GetRatingData(); }
}  // namespace

void PopupRating::Start() {
  if (wired_) return;
  wired_ = true;
  // Each handler captures its own copy of i, so every star reports its own index.
  for (size_t i = 0; i < stars.size(); ++i)
    if (engine::Button* star = stars[i].Get()) star->onClick.Add([this, i] { OnSelectStar(int(i)); });
  if (engine::Button* later = laterButton.Get()) later->onClick.Add(this, &PopupRating::MayBeLater);
  if (engine::Button* rate = rateButton.Get()) rate->onClick.Add(this, &PopupRating::Rate);
  Refresh();
}

void PopupRating::Show() {
  BasePopup::Show();
  transform()->SetAsLastSibling();
  // Cleared on each opening so that a choice from last time cannot count in Rate.
  currentActiveStar = 0;
  Refresh();
  SetLaterVisible(false);
  StartCoroutine(ShowLaterButton());
}

engine::Coroutine PopupRating::ShowLaterButton() {
  co_await engine::WaitForSecondsRealtime(LATER_DELAY_SECONDS);
  SetLaterVisible(true);
}

void PopupRating::SetLaterVisible(bool visible) {
  if (engine::Button* later = laterButton.Get()) later->gameObject()->SetActive(visible);
}

void PopupRating::Refresh() {
  for (auto& star : stars) ActiveStar(star.Get(), false);
}

// The index starts at 0 and the rating at 1: tapping index 2 gives 3 and lights stars 0 to 2.
void PopupRating::OnSelectStar(int index) {
  currentActiveStar = index + 1;
  for (size_t i = 0; i < stars.size(); ++i) ActiveStar(stars[i].Get(), int(i) <= index);
}

void PopupRating::ActiveStar(engine::Button* star, bool active) {
  if (!star) return;
  engine::Transform* t = star->transform();
  // Only the first child is switched, so the star's own button stays active and can be tapped.
  if (t->ChildCount() > 0) t->GetChild(0)->gameObject()->SetActive(active);
}

void PopupRating::Rate() {
  LogEvent("Rate_Box_tap");
  // With no star chosen this is 0, which joins 1 to 3 in the else branch: no native popup, and the
  // version is saved.
  if (currentActiveStar > 3) {
    if (RatingController* rating = RatingController::Instance()) rating->ShowNativePopup();
    LogEvent("user_rated_" + std::to_string(currentActiveStar) + "_stars");
  } else {
    Rating().versionRate3Star = engine::AppInfo::Version();
    SaveController::Save();
  }
  Hide();
}

void PopupRating::MayBeLater() {
  Hide();
  // Rating() gives a reference, so this changes the loaded save data in place and the Save below
  // writes it out.
  Rating().lastIgnoreRateTime = Tessel::DeviceClock::UtcNow().ToUnixSeconds();
  SaveController::Save();
}
