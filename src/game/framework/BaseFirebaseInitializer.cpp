/*
 * Drives the readiness status and tells listeners when it settles. The base goes straight to
 * Initialized, while FirebaseInitializer passes the check's answer from the service thread through
 * the main thread queue to Finish. In both, the status is set before the event is raised, so a
 * listener that asks FirebaseIsReady sees the final answer.
 */
#include "framework/BaseFirebaseInitializer.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/analytics/AnalyticsBackend.h"
#include "platform/sdk/core/MainThreadQueue.h"

namespace Tessel {
namespace {
const bool kRegistered = engine::ComponentType<BaseFirebaseInitializer>("BaseFirebaseInitializer").Register();
}

void BaseFirebaseInitializer::Init() {
  _firebaseStatus = FirebaseInitializationStatus::Initialized;
  InvokeFirebaseInitializationFinished(true);
}

}  // namespace Tessel

namespace DefaultNamespace {
namespace {
const bool kRegistered = engine::ComponentType<FirebaseInitializer>("FirebaseInitializer").Register();
}

void FirebaseInitializer::Init() {
  // The answer may come after this component is gone, so the callbacks hold a Ref instead of a raw
  // this, and the posted step does nothing when it resolves to null.
  engine::Ref<FirebaseInitializer> self(this);
  sdk::AnalyticsBackend::Instance().CheckAndFixDependencies([self](sdk::DependencyStatus status) {
    // The check answers on the service thread; the gate moves on the main thread only.
    sdk::MainThreadQueue::Instance().Post([self, status] {
      if (FirebaseInitializer* gate = self.Get()) gate->Finish(static_cast<int>(status));
    });
  });
}

void FirebaseInitializer::Finish(int dependencyStatus) {
  const auto status = static_cast<sdk::DependencyStatus>(dependencyStatus);
  if (status == sdk::DependencyStatus::Available) {
    _firebaseStatus = Tessel::FirebaseInitializationStatus::Initialized;
  } else {
    _firebaseStatus = Tessel::FirebaseInitializationStatus::Error;
    const Tessel::FirebaseInitializationException error(
        std::string("Could not resolve all Firebase dependencies: ") + sdk::DependencyStatusName(status));
    engine::Log::Error("Exception: {}", error.what());
  }
  // Raised after a failure too, with false, so waiting listeners are not left hanging; the
  // exception object above is only logged, not thrown.
  InvokeFirebaseInitializationFinished(FirebaseIsReady());
}

}  // namespace DefaultNamespace
