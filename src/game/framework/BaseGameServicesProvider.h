#pragma once
// The platform game service as the framework sees it: sign-in, scores and cloud saves. This base
// answers with do-nothing results; GameServicesProvider signs in through the platform service.
#include <optional>
#include <string>

#include "platform/engine/Component.h"

namespace Tessel {

class BaseGameServicesProvider : public engine::Component {
 public:
  virtual void Init() {}
  virtual void ReportScore(long long score, const std::optional<std::string>& leaderboardID = std::nullopt);
  virtual bool CloudSaveEnabled() const { return false; }
  virtual void SyncToCloud(bool /*forceSynchronization*/ = false) {}
};

}  // namespace Tessel
