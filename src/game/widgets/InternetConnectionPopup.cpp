/*
 * Polls the connectivity verdict in a coroutine that runs from Awake on, and opens or closes the
 * notice to match. isOpened links the two sides: it lets Show() run once per outage and Close()
 * once per recovery. The back button only calls the way out; closing the notice is left to the
 * polling.
 */
#include "widgets/InternetConnectionPopup.h"

#include "framework/InternetChecker.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/StaticResets.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace Orvane::Editor::Controller::TimeAPI {
namespace {

const bool kRegistered = engine::ComponentType<InternetConnectionPopup>("InternetConnectionPopup")
                             .Field("canvas", &InternetConnectionPopup::canvas)
                             .Field("panel", &InternetConnectionPopup::panel)
                             .Field("popup", &InternetConnectionPopup::popup)
                             .Field("back", &InternetConnectionPopup::back)
                             .Register();

std::function<void()>& LeaveCity() {
  static std::function<void()> leave;
  return leave;
}
// The callback is static and would outlive the city that set it, so a static reset clears it.
const bool kStaticsReset =
    engine::StaticResets::Add("InternetConnectionPopup", [] { LeaveCity() = nullptr; });

constexpr float kCheckSeconds = 0.1f;
constexpr float kGrowSeconds = 1.f;

}  // namespace

void InternetConnectionPopup::SetLeaveCity(std::function<void()> leave) { LeaveCity() = std::move(leave); }

void InternetConnectionPopup::OnBack() {
  // An empty callback, whether unset or reset, leads to the main menu.
  if (LeaveCity())
    LeaveCity()();
  else
    engine::Engine::Current().Scenes().LoadScene("Main Menu");
}

void InternetConnectionPopup::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  // The card grows in from nothing when the connection goes.
  if (engine::GameObject* card = popup.Get(); card && !isOpened) card->transform()->SetLocalScale({0, 0, 0});
  if (engine::Button* button = back.Get()) button->onClick.Add([] { OnBack(); });
  StartCoroutine(WatchRoutine());
}

// Game time: the notice waits while an ad has the time scale at 0.
engine::Coroutine InternetConnectionPopup::WatchRoutine() {
  while (true) {
    if (!Tessel::InternetChecker::InternetAvailable()) {
      // Repeated on each offline pass, so a panel or canvas switched off elsewhere comes back
      // within about 0.1 s of game time.
      if (engine::GameObject* p = panel.Get()) p->SetActive(true);
      if (engine::Canvas* c = canvas.Get()) c->SetEnabled(true);
      if (!isOpened) {
        // isOpened is still false during this wait. If the connection returns meanwhile, the
        // notice opens anyway and the next pass closes it.
        co_await engine::WaitForEndOfFrame();
        Show();
      }
    } else if (isOpened) {
      Close();
    }
    co_await engine::WaitForSeconds(kCheckSeconds);
  }
}

void InternetConnectionPopup::Show() {
  if (engine::GameObject* card = popup.Get())
    engine::Tweens::Scale(card->transform(), 1.f, kGrowSeconds).SetEase(engine::Ease::OutBack);
  isOpened = true;
}

void InternetConnectionPopup::Close() {
  isOpened = false;
  if (engine::GameObject* card = popup.Get()) {
    // The growth lasts 1 s, so a quick recovery can interrupt it. Left running, the tween would go
    // on scaling the card after the reset to 0, and the next opening would not start from nothing.
    engine::Tweens::Kill(card->transform());
    card->transform()->SetLocalScale({0, 0, 0});
  }
  if (engine::GameObject* p = panel.Get()) p->SetActive(false);
  if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
}

}  // namespace Orvane::Editor::Controller::TimeAPI
