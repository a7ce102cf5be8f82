/*
 * Turns an ad format into its upper-case label, or "?" for values outside the enum.
 */
#include "platform/sdk/ads/AdTypes.h"

namespace sdk {

const char* ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
    case AdFormat::Banner:
      return "BANNER";
  }
  return "?";
}

}  // namespace sdk
