#pragma once
// The rate-us prompt's timing and the hand-off to the store's in-app review. It listens for new
// levels of the campaign and opens the prompt half a second after the level it is due on (or
// later, after an "ask me later" or a low rating of an older version); the prompt's 4- and 5-star
// answers come back through ShowNativePopup(). One per gameplay screen; the newest wins.
#include "framework/Singleton.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"

class BasePopup;

class RatingController : public Singleton<RatingController> {
 public:
  static constexpr float SHOW_DELAY_SECONDS = 0.5f;  // unscaled
  static constexpr double IGNORE_DAYS = 2.0;

  engine::Ref<BasePopup> popupRating;

  // Listener of "ON_NEW_LEVEL" (the new current level).
  void OnNewLevel(int level);
  // The rules that decide whether the prompt opens for `level` now.
  static bool ShouldAskRating(int level);
  void ShowAskRatingPopup();
  // The player gave 4 or 5 stars: never asked again, and the store review starts.
  void ShowNativePopup();
  // Stops a running review request and asks the store's review service anew.
  void RequestStoreReview();
  // Current level + 1, + 2 or + 3 equals the configuration's rate_us_first_show.
  static bool WillSoonShowRatingDialog();

  void Start() override;

 protected:
  void OnSingletonDestroy() override;

 private:
  engine::Coroutine AskLater(int level);
  engine::Coroutine ReviewRoutine();

  engine::CoroutineHandle review_;
  bool subscribed_ = false;
};
