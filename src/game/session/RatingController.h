#pragma once
// The rate-us prompt's timing as other features see it: whether the prompt level is one of the
// next three levels, so the session holds interstitials back before it.
class RatingController {
 public:
  // Current level + 1, + 2 or + 3 equals the configuration's rate_us_first_show.
  static bool WillSoonShowRatingDialog();
};
