#include "analytics/AnalyticController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

namespace {
const bool kRegistered = engine::ComponentType<AnalyticController>("AnalyticController").Register();
}  // namespace

void AnalyticController::LogEvent(const std::string& eventName) {
  engine::Log::Info("AnalyticController: LogEvent {}", eventName);
}

void AnalyticController::LogEvent(const std::string& eventName, const std::string& key,
                                  const Parameters& value) {
  Parameters param = Parameters::object();
  param[key] = value;
  LogEvent(eventName, param);
}

void AnalyticController::LogEvent(const std::string& eventName, const Parameters& param) {
  engine::Log::Info("AnalyticController: LogEvent {} {}", eventName,
                    param.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void AnalyticController::OnLevelComplete(int level, GameMode mode) {
  if (mode == GameMode::Normal && level <= 149) LogEvent("reached_level_" + std::to_string(level + 1));
  Parameters param = Parameters::object();
  param["Level_id"] = level;
  param["game_mode"] = GameModeName(mode);
  LogEvent("level_victory", param);
}
