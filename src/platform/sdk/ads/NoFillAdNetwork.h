#pragma once
// The stand-in ad network until a local one serves ads: it starts, and every load and banner
// request is answered "no fill", so nothing is ever ready and every rewarded offer takes its
// failure path. Answers come at once, on the caller's thread.
#include "platform/sdk/ads/AdNetwork.h"

namespace sdk {

class NoFillAdNetwork final : public AdNetwork {
 public:
  static constexpr const char* kNoFillMessage = "No fill";

  // The network the game uses when nothing else was set up.
  static NoFillAdNetwork& Shared();

  void SetListener(AdNetworkListener* listener) override { listener_ = listener; }
  void SetSdkKey(const std::string&) override {}
  void Start() override;
  void Load(AdFormat format, const std::string& adUnitId) override;
  bool IsReady(AdFormat, const std::string&) const override { return false; }
  void Show(AdFormat, const std::string&) override {}
  void CreateBanner(const std::string& adUnitId, BannerPosition, engine::Color) override;
  void ShowBanner(const std::string&) override {}
  void DestroyBanner(const std::string&) override {}

 private:
  AdNetworkListener* listener_ = nullptr;
};

}  // namespace sdk
