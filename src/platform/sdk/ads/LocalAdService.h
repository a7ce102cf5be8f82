#pragma once
// The ad service over the local ad network (AdNetwork::Instance()). The network notifies on its
// worker thread; every notification is handed to the frame loop (MainThreadQueue) before it
// reaches the listener, so the game's ad provider only ever runs on the main thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdk/ads/AdService.h"

namespace sdk {

class AdNetwork;

class LocalAdService final : public AdService {
 public:
  explicit LocalAdService(AdNetwork& network);
  ~LocalAdService() override;
  LocalAdService(const LocalAdService&) = delete;
  LocalAdService& operator=(const LocalAdService&) = delete;

  void SetListener(AdServiceListener* listener) override { shared_->listener = listener; }
  void SetSdkKey(const std::string& key) override;
  void Start() override;
  void Load(AdFormat format, const std::string& unit) override;
  bool IsReady(AdFormat format, const std::string& unit) const override;
  void Show(AdFormat format, const std::string& unit) override;
  void CreateBanner(const std::string& unit, BannerPosition position) override;
  void ShowBanner(const std::string& unit) override;
  void DestroyBanner(const std::string& unit) override;

 private:
  // What the network's handlers hold: they may still run on the worker thread while the
  // service is destroyed, so they never touch the service itself.
  struct Shared {
    std::atomic<bool> alive{true};
    std::atomic<AdServiceListener*> listener{nullptr};
  };
  // Runs `notify` with the listener on the main thread, if there is one by then.
  template <class F>
  static void Forward(const std::shared_ptr<Shared>& shared, F notify);
  void Subscribe(AdFormat format);

  AdNetwork& network_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::vector<std::pair<AdFormat, uint64_t>> subscriptions_;
  uint64_t startedSubscription_ = 0;
};

}  // namespace sdk
