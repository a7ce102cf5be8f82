/*
 * Turns a fresh press of Escape or the phone's back key into one step back. Update looks for the
 * press in the frame's SDL events and marks the frame as handled, Back picks what to leave, and
 * TopPopup ranks the showing popups by their draw keys. The handled mark is shared by all
 * instances, so several controllers act once on one press.
 */
#include "screens/BackKeyController.h"

#include <SDL.h>

#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectSearch.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/PopupAsk.h"
#include "session/GUIController.h"
#include "session/GameController.h"
#include "session/LevelController.h"
#include "widgets/BasePopup.h"

namespace {

const bool kRegistered = engine::ComponentType<BackKeyController>("BackKeyController").Register();

// Engine and frame of the last press handled: a scene may carry more than one top canvas.
const void* g_handledEngine = nullptr;
uint64_t g_handledFrame = 0;

// Canvas order, then the path of sibling indices from the root: later paths draw on top.
std::vector<int> DrawKey(const BasePopup& popup) {
  std::vector<int> path;
  // Inserting at the front while climbing leaves the root's index first: child 2 of root 0, on a
  // canvas of order 10, ends up as {10, 0, 2}.
  for (const engine::Transform* t = popup.transform(); t; t = t->Parent())
    path.insert(path.begin(), t->SiblingIndex());
  int order = 0;
  if (auto* rect = popup.gameObject()->GetComponent<engine::RectTransform>())
    if (engine::Canvas* canvas = rect->GetCanvas()) order = canvas->sortingOrder;
  path.insert(path.begin(), order);
  return path;
}

}  // namespace

BasePopup* BackKeyController::TopPopup() {
  BasePopup* top = nullptr;
  std::vector<int> topKey;
  for (BasePopup* popup : engine::FindObjectsOfType<BasePopup>()) {
    if (!popup->IsShowing()) continue;
    std::vector<int> key = DrawKey(*popup);
    // Vectors compare element by element, so canvas order decides first: {10, 0, 2} beats {0, 5,
    // 1}. A nested popup's key extends its parent's and ranks above it on the same canvas order.
    if (!top || key >= topKey) {
      top = popup;
      topKey = std::move(key);
    }
  }
  return top;
}

void BackKeyController::Back() {
  if (BasePopup* popup = TopPopup()) {
    popup->OnBack();
    return;
  }
  // The in-level skin picker is a panel, not a popup, but it too sits over the level.
  if (GUIController* gui = GUIController::Instance())
    if (engine::GameObject* panel = gui->selectSkinPanel.Get(); panel && panel->ActiveInHierarchy()) {
      panel->SetActive(false);
      return;
    }
  // Leaving needs both controllers; with either one missing, the press falls through to the quit
  // question.
  if (LevelController::Instance())
    if (GameController* game = GameController::Find()) {
      engine::Log::Info("Back: leaving the level for the home screen");
      game->CheckAndShowAd(false);
      game->GoToMainMenu();
      return;
    }
  if (PopupAsk* ask = PopupAsk::Instance()) {
    ask->Show(
        QUIT_QUESTION, [] { engine::Engine::Current().RequestQuit(); }, nullptr, QUIT_TITLE);
    return;
  }
  engine::Log::Warning("Back: no question popup to ask before quitting; staying");
}

void BackKeyController::Update() {
  auto* render = engine::Engine::Current().FindSystem<engine::RenderSystem>();
  if (!render) return;
  for (const SDL_Event& e : render->FrameEvents()) {
    // A held key sends repeat events, and without this test one long press would step back several
    // times.
    if (e.type != SDL_KEYDOWN || e.key.repeat) continue;
    if (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK) continue;
    const void* current = &engine::Engine::Current();
    const uint64_t frame = engine::Time::FrameCount();
    // The engine is compared too, because a frame number alone could match one handled under
    // another engine.
    if (g_handledEngine == current && g_handledFrame == frame) return;
    g_handledEngine = current;
    g_handledFrame = frame;
    Back();
    return;
  }
}
