/*
 * Supplies the default score report, which only writes the score to the log and ignores the
 * leaderboard ID, and the ServiceProvider lookup that finds the game service by its base type.
 */
#include "framework/BaseGameServicesProvider.h"

#include "framework/ServiceProvider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Tessel {
namespace {
const bool kRegistered =
    engine::ComponentType<BaseGameServicesProvider>("BaseGameServicesProvider").Register();
}

void BaseGameServicesProvider::ReportScore(long long score, const std::optional<std::string>&) {
  engine::Log::Info("<color=yellow>Leaderboards: Reported Score = {}</color>", score);
}

BaseGameServicesProvider* ServiceProvider::GameServices() { return FindService<BaseGameServicesProvider>(); }

}  // namespace Tessel
