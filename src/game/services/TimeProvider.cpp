/*
 * Keeps a running clock that is seeded by a server answer and then counted up by a coroutine.
 * GetFromServer may be called again to correct it: each answer replaces both the time and the
 * coroutine, while a failure is only logged and leaves a running clock as it was.
 */
#include "services/TimeProvider.h"

#include <stdexcept>

#include "framework/ServiceProvider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "services/TimeAPI.h"

namespace _Tessel::PrivateLayer::Scripts {
namespace {
const bool kRegistered = engine::ComponentType<TimeProvider>("TimeProvider").Register();
}

void TimeProvider::GetFromServer(std::function<void()> callback) {
  engine::Ref<TimeProvider> self(this);
  Orvane::Editor::Controller::TimeAPI::TimeAPI::GetAsyncAWS(
      [self, callback](engine::DateTime time) {
        TimeProvider* provider = self.Get();
        if (!provider) return;
        // The old loop must stop first, otherwise two loops would each add a second and the clock
        // would run at double speed.
        if (provider->tick_) provider->StopCoroutine(provider->tick_);
        provider->_now = time;
        provider->tick_ = provider->StartCoroutine(provider->Tick(time));
        // Set before the callback, so that the callback can already read CashedTimer.
        provider->timerInited = true;
        if (callback) callback();
      },
      [](const std::string& error) { engine::Log::Error("Error : {}", error); });
}

engine::Coroutine TimeProvider::Tick(engine::DateTime from) {
  _now = from;
  for (;;) {
    co_await engine::WaitForSeconds(1);
    _now = _now.AddSeconds(1);
  }
}

engine::DateTime TimeProvider::CashedTimer() const {
  if (!timerInited) {
    engine::Log::Error("Timer wasnt inited");
    throw std::runtime_error("Timer wasnt inited");
  }
  return _now;
}

}  // namespace _Tessel::PrivateLayer::Scripts

namespace Tessel {

_Tessel::PrivateLayer::Scripts::TimeProvider* ServiceProvider::TimeProvider() {
  ServiceProvider* provider = Instance();
  if (!provider) return nullptr;
  return FindService<_Tessel::PrivateLayer::Scripts::TimeProvider>();
}

}  // namespace Tessel
