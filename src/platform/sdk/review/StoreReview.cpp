/*
 * Plays the two steps of a store review, request and launch, with outcomes named in the settings.
 * RequestReviewFlow hands out a ReviewInfo that is valid only when the request had no error, and
 * LaunchReviewFlow refuses one that is not valid. Both settle and log the result during the call
 * and leave only the callback to the worker.
 */
#include "platform/sdk/review/StoreReview.h"

#include <utility>

#include "platform/device/UrlOpener.h"
#include "platform/sdk/core/CallLog.h"
#include "platform/sdk/core/SdkConfig.h"
#include "platform/sdk/core/Worker.h"

namespace sdk {
namespace {
constexpr const char* kService = "store_review";
// Read in both directions, so the names in the log are the ones the settings accept.
constexpr std::pair<ReviewErrorCode, const char*> kNames[] = {
    {ReviewErrorCode::NoError, "NoError"},
    {ReviewErrorCode::PlayStoreNotFound, "PlayStoreNotFound"},
    {ReviewErrorCode::ErrorRequestingFlow, "ErrorRequestingFlow"},
    {ReviewErrorCode::ErrorLaunchingFlow, "ErrorLaunchingFlow"},
    {ReviewErrorCode::InvalidRequest, "InvalidRequest"},
};
}  // namespace

StoreReview& StoreReview::Instance() {
  static StoreReview review;
  return review;
}

std::string StoreReview::ErrorName(ReviewErrorCode code) {
  for (const auto& [c, name] : kNames)
    if (c == code) return name;
  return "Unknown";
}

// An empty or unknown name gives NoError, so a setting left out means success.
ReviewErrorCode StoreReview::ErrorFromName(const std::string& name) {
  for (const auto& [c, n] : kNames)
    if (name == n) return c;
  return ReviewErrorCode::NoError;
}

void StoreReview::RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewInfo)> done) {
  const ReviewErrorCode error = ErrorFromName(SdkConfig::Instance().String(kService, "request_error"));
  CallLog::Append(kService, "RequestReviewFlow", "", {{"error", ErrorName(error)}});
  Worker::Instance().RunAfter(0, [error, done = std::move(done)] {
    if (done) done(error, ReviewInfo{.valid = error == ReviewErrorCode::NoError});
  });
}

void StoreReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) {
  auto& config = SdkConfig::Instance();
  // An info that is not valid wins over the configured launch_error.
  ReviewErrorCode error =
      info.valid ? ErrorFromName(config.String(kService, "launch_error")) : ReviewErrorCode::InvalidRequest;
  const std::string page = config.String(kService, "page_url");
  bool opened = false;
  // Without a page the launch still succeeds, with "opened" logged as false; a page that fails to
  // open turns the result into ErrorLaunchingFlow.
  if (error == ReviewErrorCode::NoError && !page.empty()) {
    opened = engine::UrlOpener::Open(page);
    if (!opened) error = ReviewErrorCode::ErrorLaunchingFlow;
  }
  CallLog::Append(kService, "LaunchReviewFlow", page, {{"error", ErrorName(error)}, {"opened", opened}});
  Worker::Instance().RunAfter(0, [error, done = std::move(done)] {
    if (done) done(error);
  });
}

}  // namespace sdk
