#pragma once
// The persistent start-up object that owns the game's outside-facing services; every other part
// of the game reaches them through its static accessors, which answer nothing before the
// start-up object exists. The services are references set on the start-up object in content.
#include "framework/MonoSingleton.h"
#include "platform/engine/Ref.h"

namespace Tessel {

class AdsProvider;
class BaseRemoteConfigProvider;

class ServiceProvider : public MonoSingleton<ServiceProvider> {
 public:
  engine::Ref<BaseRemoteConfigProvider> _remoteConfig;

  // Registration: starts the services that exist in this build (the remote configuration).
  void Init() override;

  // The remote configuration provider of the registered instance, or null.
  static BaseRemoteConfigProvider* RemoteConfig();
  // The ad provider on the registered instance's object or its children, or null. Defined with
  // the provider in monetization/.
  static AdsProvider* Ads();
};

}  // namespace Tessel
