#pragma once
// Stand-in for the store's in-app review service: a review flow is requested, then launched.
// A desktop has no store sheet, so launching opens the configured review page (http or https)
// through the URL opener, which only records it in headless runs and tests. Settings section
// "store_review": "page_url" (default none: the launch is recorded and nothing opens),
// "request_error" and "launch_error" (an error name below, to make either step fail).
// Answers arrive on the service worker thread. Recorded in analytics/store_review.jsonl.
#include <functional>
#include <string>

namespace sdk {

enum class ReviewErrorCode {
  NoError = 0,
  PlayStoreNotFound,
  ErrorRequestingFlow,
  ErrorLaunchingFlow,
  InvalidRequest
};

struct ReviewInfo {
  bool valid = false;
};

class StoreReview {
 public:
  static StoreReview& Instance();

  void RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewInfo)> done);
  // Opens the review page when one is configured; an invalid `info` fails with InvalidRequest.
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done);

  // "NoError", "PlayStoreNotFound"...
  static std::string ErrorName(ReviewErrorCode code);
  // The code of a name; NoError for an empty or unknown one.
  static ReviewErrorCode ErrorFromName(const std::string& name);
};

}  // namespace sdk
