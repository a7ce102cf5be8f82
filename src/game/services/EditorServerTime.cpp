/*
 * Tries the time service in two ways: GetTime makes one asynchronous request and logs the time or
 * the error it brings, while StartTimer asks the registered time provider to fetch from the
 * server, or does nothing without one.
 */
#include "services/EditorServerTime.h"

#include "framework/ServiceProvider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "services/TimeAPI.h"
#include "services/TimeProvider.h"

namespace Orvane::Editor::Controller::TimeAPI {
namespace {
const bool kRegistered = engine::ComponentType<EditorServerTime>("EditorServerTime").Register();
}  // namespace

void EditorServerTime::GetTime() {
  TimeAPI::GetAsyncAWS([](engine::DateTime time) { engine::Log::Info("DONE: {}", time.ToIso()); },
                       [](const std::string& error) { engine::Log::Error("Error : {}", error); });
}

void EditorServerTime::StartTimer() {
  if (auto* clock = Tessel::ServiceProvider::TimeProvider()) clock->GetFromServer();
}

}  // namespace Orvane::Editor::Controller::TimeAPI
