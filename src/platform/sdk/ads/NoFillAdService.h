#pragma once
// The stand-in ad service: it starts, and every load and banner request is answered "no fill",
// so nothing is ever ready and every rewarded offer takes its failure path. Answers come at once,
// on the caller's thread.
#include "platform/sdk/ads/AdService.h"

namespace sdk {

class NoFillAdService final : public AdService {
 public:
  // The code, name and text the local network also uses for an unfilled request.
  static constexpr int kNoFillCode = 204;

  // The service the game uses when nothing else was set up.
  static NoFillAdService& Shared();

  void SetListener(AdServiceListener* listener) override { listener_ = listener; }
  void SetSdkKey(const std::string&) override {}
  void Start() override;
  void Load(AdFormat format, const std::string& unit) override;
  bool IsReady(AdFormat, const std::string&) const override { return false; }
  void Show(AdFormat, const std::string&) override {}
  void CreateBanner(const std::string& unit, BannerPosition) override;
  void ShowBanner(const std::string&) override {}
  void DestroyBanner(const std::string&) override {}

 private:
  AdServiceListener* listener_ = nullptr;
};

}  // namespace sdk
