#include "session/Persistent.h"

#include "analytics/AnalyticsProvider.h"
#include "framework/ServiceProvider.h"
#include "platform/sdk/attribution/TokenAttribution.h"
#include "platform/sdk/core/MainThreadQueue.h"
#include "services/Preloader.h"

#include "config/GameConfig.h"
#include "platform/device/Haptics.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "session/LaunchOptions.h"
#include "session/LoadingScreen.h"

namespace {
const bool kRegistered = engine::ComponentType<Persistent>("Persistent")
                             .Field("loadingTime", &Persistent::loadingTime)
                             .Field("endDelay", &Persistent::endDelay)
                             .Register();
constexpr const char* kMainMenu = "Main Menu";
constexpr const char* kGui = "GUI";
}  // namespace

std::string Persistent::FirstScreen() {
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  // Autoplay skips the home screen: it plays the campaign from the saved progress.
  if (LaunchOptions::autoplay) return kGui;
  return scenes.BuildIndexOf(kMainMenu) >= 0 ? kMainMenu : kGui;
}

void Persistent::Awake() {
  if (!transform()->Parent()) engine::DontDestroyOnLoad(gameObject());
}

void Persistent::Start() {
  // Opens the haptics device (when there is one) before the first pulse is asked for.
  engine::Haptics::HasDevice();
  if (!LaunchOptions::level.empty() || !LaunchOptions::scene.empty()) {
    StartCoroutine(OpenAskedSceneWhenConfigured());
    return;
  }
  if (LoadingScreen* screen = LoadingScreen::Find()) {
    screen->StartLoading([] { OpenFirstScreen(); });
    return;
  }
  StartCoroutine(Loading());
}

void Persistent::OpenFirstScreen() {
  const std::string screen = FirstScreen();
  engine::Log::Info("Persistent: loading finished, opening \"{}\"", screen);
  RequestAdvertisingId();
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  // The home screen is the first game scene: the preloader loads it, holding its activation until
  // the remote values are in or the start-up's time-out has passed, and reports the load.
  Tessel::Preloader* preloader = Tessel::ServiceProvider::Preloader();
  if (preloader && preloader->IsActiveAndEnabled() && scenes.BuildIndexOf(screen) == 1) {
    preloader->LoadMainScene();
    return;
  }
  scenes.LoadScene(screen);
}

void Persistent::RequestAdvertisingId() {
  sdk::TokenAttribution::Instance().GetAdid([](std::string adid) {
    sdk::MainThreadQueue::Instance().Post([adid] {
      if (Tessel::AnalyticsProvider* analytics = Tessel::ServiceProvider::Analytics())
        analytics->SendEvent("user_adid", Tessel::AnalyticsProvider::Payload{{"adjust_id", adid},
                                                                             {"custom_firebase_id", adid}});
    });
  });
}

void Persistent::OpenAskedScene() {
  // The profile and configuration of the start-up objects are up by now; the command line's
  // scene takes the place of the loading screen and the home screen.
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  if (LaunchOptions::level.empty()) {
    engine::Log::Info("Persistent: opening \"{}\"", LaunchOptions::scene);
    if (!scenes.LoadScene(LaunchOptions::scene))
      engine::Log::Error("Persistent: no scene \"{}\"", LaunchOptions::scene);
    return;
  }
  for (engine::Scene* s : scenes.LoadedScenes()) scenes.UnloadSceneAsync(s);
  LaunchOptions::LoadLevelAlone(LaunchOptions::level);
}

engine::Coroutine Persistent::WaitForConfiguration() {
  const double deadline = engine::Time::RealtimeSinceStartup() + loadingTime;
  co_await engine::WaitUntil([deadline] {
    GameConfig* config = GameConfig::Instance();
    return (config && config->IsFetchComplete()) || engine::Time::RealtimeSinceStartup() >= deadline;
  });
}

engine::Coroutine Persistent::OpenAskedSceneWhenConfigured() {
  // The remote values decide what the scene shows (the Christmas look, prices): it opens when
  // they are in, as the home screen does.
  co_await WaitForConfiguration();
  OpenAskedScene();
}

engine::Coroutine Persistent::Loading() {
  co_await WaitForConfiguration();
  GameConfig* config = GameConfig::Instance();
  if (config && config->IsFetchComplete()) co_await engine::WaitForSecondsRealtime(endDelay);
  OpenFirstScreen();
}
