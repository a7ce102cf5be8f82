/*
 * Decides when to ask the player for a rating and runs the store's review flow. A new-level event
 * starts a short wait, after which ShouldAskRating checks the saved rating data and the
 * configuration before the popup opens. A good rating comes back through ShowNativePopup, which
 * saves the rated flag and starts ReviewRoutine. That routine first requests a review and then
 * launches it with the info it received, so the two steps cannot be swapped.
 */
#include "session/RatingController.h"

#include <memory>
#include <optional>

#include "config/GameConfig.h"
#include "framework/DeviceClock.h"
#include "framework/EventSystemServiceStatic.h"
#include "framework/GameConstant.h"
#include "framework/TreePanelFlag.h"
#include "persistence/SaveController.h"
#include "platform/device/AppInfo.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/sdk/core/MainThreadQueue.h"
#include "platform/sdk/review/StoreReview.h"
#include "session/LaunchOptions.h"
#include "session/LevelController.h"
#include "session/Utilities.h"
#include "widgets/BasePopup.h"

namespace {
const bool kRegistered = engine::ComponentType<RatingController>("RatingController")
                             .Field("dontDestroyOnLoad", &RatingController::dontDestroyOnLoad)
                             .Field("popupRating", &RatingController::popupRating)
                             .Register();
constexpr const char* ON_NEW_LEVEL = GameConstant::EVENT_BATCH_NAME::ON_NEW_LEVEL;
constexpr double kSecondsPerDay = 86400.0;

RatingData& Rating() { return SaveController::LoadedSaveData().GetRatingData(); }
}  // namespace

void RatingController::Start() {
  // Keeps the listener registered once; OnSingletonDestroy removes it only if this flag was set.
  if (subscribed_) return;
  subscribed_ = true;
  EventSystemServiceStatic::AddListener(this, ON_NEW_LEVEL, &RatingController::OnNewLevel);
}

void RatingController::OnSingletonDestroy() {
  if (subscribed_)
    EventSystemServiceStatic::RemoveListener(this, ON_NEW_LEVEL, &RatingController::OnNewLevel);
  subscribed_ = false;
}

void RatingController::OnNewLevel(int level) {
  // A self-playing run has no player to ask, and the prompt would stop it at the prompt level.
  if (LevelController::gameMode != GameMode::Normal || LaunchOptions::autoplay) return;
  StartCoroutine(AskLater(level));
}

// The rules are checked after the wait, so a panel opened or a rating saved in the meantime still
// counts.
engine::Coroutine RatingController::AskLater(int level) {
  co_await engine::WaitForSecondsRealtime(SHOW_DELAY_SECONDS);
  if (ShouldAskRating(level)) ShowAskRatingPopup();
}

// The order of the checks matters: a rated player is never asked, and a recorded ignore time
// decides alone, whatever the level or version. Next comes the version of a low rating, and only
// without either does the configured first level count.
bool RatingController::ShouldAskRating(int level) {
  if (TreePanelFlag::IsOpen()) return false;
  const RatingData& rating = Rating();
  if (rating.rated) return false;
  if (rating.lastIgnoreRateTime != 0) {
    const int64_t now = Tessel::DeviceClock::UtcNow().ToUnixSeconds();
    // Strictly more than two days: 172800 seconds gives exactly 2.0 and still returns false, one
    // second more returns true.
    return double(now - rating.lastIgnoreRateTime) / kSecondsPerDay > IGNORE_DAYS;
  }
  if (rating.versionRate3Star && !Utilities::IsNullOrWhitespace(*rating.versionRate3Star))
    return engine::AppInfo::Version() != *rating.versionRate3Star;
  GameConfig* config = GameConfig::Instance();
  return config && level == config->rate_us_first_show;
}

void RatingController::ShowAskRatingPopup() {
  if (BasePopup* popup = popupRating.Get()) popup->Show();
}

void RatingController::ShowNativePopup() {
  Rating().rated = true;
  // Kept at once: a review sheet that never returns must not bring the prompt back.
  SaveController::Save();
  RequestStoreReview();
}

void RatingController::RequestStoreReview() {
  // One routine runs at a time. A late answer to a stopped one writes only to its own Answer,
  // which the callback keeps alive.
  StopCoroutine(review_);
  review_ = StartCoroutine(ReviewRoutine());
}

engine::Coroutine RatingController::ReviewRoutine() {
  // Shared with the service's answer, which may outlive this routine.
  struct Answer {
    bool done = false;
    sdk::ReviewErrorCode error = sdk::ReviewErrorCode::NoError;
    sdk::ReviewInfo info;
  };
  auto request = std::make_shared<Answer>();
  sdk::StoreReview::Instance().RequestReviewFlow([request](sdk::ReviewErrorCode error, sdk::ReviewInfo info) {
    // Posted to the main-thread queue, so the answer is not written while the waiting routine
    // reads it. The done flag is set last, once the other fields are filled.
    sdk::MainThreadQueue::Instance().Post([request, error, info] {
      request->error = error;
      request->info = info;
      request->done = true;
    });
  });
  co_await engine::WaitUntil([request] { return request->done; });
  if (request->error != sdk::ReviewErrorCode::NoError) co_return;

  // A fresh Answer, since the first one already has done set and would end the second wait at
  // once.
  auto launch = std::make_shared<Answer>();
  sdk::StoreReview::Instance().LaunchReviewFlow(request->info, [launch](sdk::ReviewErrorCode error) {
    sdk::MainThreadQueue::Instance().Post([launch, error] {
      launch->error = error;
      launch->done = true;
    });
  });
  co_await engine::WaitUntil([launch] { return launch->done; });
  if (launch->error != sdk::ReviewErrorCode::NoError)
    engine::Log::Error("Store review get error: {}", sdk::StoreReview::ErrorName(launch->error));
}

bool RatingController::WillSoonShowRatingDialog() {
  GameConfig* config = GameConfig::Instance();
  if (!config) return false;
  LevelController* levels = LevelController::Instance();
  // Without a level controller the saved highest level stands in.
  const int level = levels ? levels->CurrentLevel() : SaveController::highestLevel;
  // With rate_us_first_show at 10, levels 7, 8 and 9 return true, while 10 itself returns false.
  for (int ahead = 1; ahead <= 3; ++ahead)
    if (level + ahead == config->rate_us_first_show) return true;
  return false;
}
