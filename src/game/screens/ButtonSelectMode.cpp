/*
 * Fills a mode button from the state given to Load and hands the mode back on a press. Awake
 * subscribes OnClick to the Button on the same object, and Load stores the mode and callback that
 * OnClick uses. A press before Load does nothing, since the callback is still empty.
 */
#include "screens/ButtonSelectMode.h"

#include <fmt/format.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Effects.h"
#include "platform/ui/Text.h"

namespace {
const bool kRegistered = engine::ComponentType<ButtonSelectMode>("ButtonSelectMode")
                             .Field("lockText", &ButtonSelectMode::lockText)
                             .Field("bgEffect", &ButtonSelectMode::bgEffect)
                             .Field("lockObject", &ButtonSelectMode::lockObject)
                             .Field("normalObject", &ButtonSelectMode::normalObject)
                             .Field("progressText", &ButtonSelectMode::progressText)
                             .Field("notify", &ButtonSelectMode::notify)
                             .Register();
}  // namespace

void ButtonSelectMode::Awake() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, &ButtonSelectMode::OnClick);
}

void ButtonSelectMode::Load(GameMode mode, int currentLevel, int maxLevel,
                            std::function<void(GameMode)> callback, bool isLock, int levelUnlock) {
  gameMode = mode;
  onClickCallback = std::move(callback);
  if (engine::GameObject* go = normalObject.Get()) go->SetActive(!isLock);
  if (engine::GameObject* go = lockObject.Get()) go->SetActive(isLock);
  // Both texts are written whatever the lock state; level 3 of 20 reads "3/20".
  if (engine::Text* text = progressText.Get()) text->SetText(fmt::format("{0}/{1}", currentLevel, maxLevel));
  if (engine::Text* text = lockText.Get()) text->SetText(fmt::format("Unlock at level {0}", levelUnlock));
  if (engine::ColorStrengthEffect* effect = bgEffect.Get()) effect->strength = isLock ? 0.5f : 0.f;
}

// Load leaves the badge alone, so it keeps its state until this is called.
void ButtonSelectMode::ShowNotify(bool show) {
  if (engine::GameObject* go = notify.Get()) go->SetActive(show);
}

void ButtonSelectMode::OnClick() {
  // The lock state is not checked here, so the callback also runs for a locked mode.
  if (onClickCallback) onClickCallback(gameMode);
}
