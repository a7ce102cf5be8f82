#pragma once
// The readiness gate of the analytics back end: nothing of the back end may be used before its
// dependency check has passed. This base reports ready at once; FirebaseInitializer runs the
// back end's asynchronous check and continues on the main thread when it ends.
#include <stdexcept>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"

namespace Tessel {

enum class FirebaseInitializationStatus { NotInitialized = 0, Initialized = 1, Error = 2 };

// A failed dependency check (message only).
class FirebaseInitializationException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BaseFirebaseInitializer : public engine::Component {
 public:
  virtual void Init();
  // Ready without raising the event (start-up without the loading scene).
  void ForceSetInitialized() { _firebaseStatus = FirebaseInitializationStatus::Initialized; }
  void InvokeFirebaseInitializationFinished(bool success) { FirebaseInitializationFinished.Invoke(success); }
  bool FirebaseIsReady() const { return _firebaseStatus == FirebaseInitializationStatus::Initialized; }
  FirebaseInitializationStatus Status() const { return _firebaseStatus; }

  // Raised with true exactly when the status became Initialized.
  engine::Delegate<bool> FirebaseInitializationFinished;

 protected:
  FirebaseInitializationStatus _firebaseStatus = FirebaseInitializationStatus::NotInitialized;
};

}  // namespace Tessel

namespace DefaultNamespace {

class FirebaseInitializer : public Tessel::BaseFirebaseInitializer {
 public:
  void Init() override;

 private:
  void Finish(int dependencyStatus);
};

}  // namespace DefaultNamespace
