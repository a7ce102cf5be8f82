#pragma once
// The local ad network behind the game's mediation adapter. Ad units are the ids the game hands
// over; a load takes a configured latency and fills at a configured rate (seeded, so runs
// repeat), failing otherwise with the configured code. A shown interstitial or rewarded video
// covers the screen (AdOverlay draws it): an interstitial can be closed after a few seconds, a
// rewarded video pays only when its countdown ends and pays nothing when closed earlier; a banner
// is a strip at the bottom edge. Every notification is raised on the service worker thread.
//
// Settings section "ads":
//   "init_latency_seconds" (0.3), "load_latency_seconds" (0.5), "fill_rate" (1.0, 0 = never),
//   "failure_code" (204), "failure_name" ("NoFill"), "failure_message" ("No fill"),
//   "display_fails" (false), "interstitial_close_after_seconds" (3), "rewarded_seconds" (5),
//   "revenue_usd": {"interstitial", "rewarded", "banner"}, "network_name" ("LocalAds"), "seed" (1),
//   "viewer": who closes a shown ad — "player" (the close button), "watch" (closes it once it may
//   and, for videos, once the reward is paid), "close_early" (closes it at once: no reward).
//   The default is "player" in a window and "watch" headless.
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdk/ads/AdTypes.h"

namespace sdk {

class AdNetwork {
 public:
  static AdNetwork& Instance();

  // The SDK key is configuration; it is kept only to say whether one was given.
  void SetSdkKey(const std::string& key) { hasKey_ = !key.empty(); }
  void Initialize();
  bool IsInitialized() const;
  SdkEvent<> initialized;

  AdFormatEvents interstitial, rewarded, banner;
  AdFormatEvents& Events(AdFormat format);

  // Interstitials and rewarded videos.
  void Load(AdFormat format, const std::string& unit);
  bool IsReady(AdFormat format, const std::string& unit) const;
  void Show(AdFormat format, const std::string& unit, const std::string& placement = "");

  // Banners: created (and loaded) per unit, shown at the bottom edge.
  void CreateBanner(const std::string& unit);
  void ShowBanner(const std::string& unit);
  void HideBanner(const std::string& unit);
  void DestroyBanner(const std::string& unit);
  // The unit whose banner is on screen, if any.
  std::optional<std::string> VisibleBanner() const;

  // The ad covering the screen.
  struct Showing {
    AdFormat format = AdFormat::Interstitial;
    std::string unit, placement;
    double elapsedSeconds = 0;
    double lengthSeconds = 0;  // the countdown: closable (interstitial) or reward (video) after it
    bool rewardPaid = false;
  };
  std::optional<Showing> Current() const;
  bool CanClose() const;
  // Real seconds; runs the countdown, pays a finished video, applies the "viewer" setting.
  void Advance(double realSeconds);
  // The player's close and tap on the ad on screen.
  void Close();
  void Click();

  // The mediation debugger: every unit with its state ("loading", "ready", "no fill", ...).
  struct UnitState {
    std::string unit;
    AdFormat format;
    std::string state;
  };
  std::vector<UnitState> Units() const;
  void ShowMediationDebugger() { debuggerOpen_ = true; }
  void CloseMediationDebugger() { debuggerOpen_ = false; }
  bool MediationDebuggerOpen() const { return debuggerOpen_; }

  // Forgets units, the ad on screen and every subscription; reseeds (tests).
  void Reset();

 private:
  enum class UnitStatus { Idle, Loading, Ready, Failed, Shown, Hidden };
  struct Unit {
    AdFormat format;
    UnitStatus status = UnitStatus::Idle;
    uint64_t generation = 0;  // a newer load or destroy makes older completions stale
  };
  AdInfo InfoFor(AdFormat format, const std::string& unit, const std::string& placement) const;
  void FinishLoad(AdFormat format, const std::string& unit, uint64_t generation);
  void Hide(bool byPlayer);
  std::string Viewer() const;

  mutable std::mutex mutex_;
  std::unordered_map<std::string, Unit> units_;
  std::vector<std::string> order_;
  std::optional<Showing> current_;
  std::optional<std::string> visibleBanner_;
  std::mt19937 random_{1};
  bool seeded_ = false;
  bool initialized_ = false;
  bool hasKey_ = false;
  bool debuggerOpen_ = false;
};

}  // namespace sdk
