/*
 * Looks up a mode's name through a static method that needs no label, and writes it to the Text on
 * the same object at every OnEnable.
 */
#include "screens/ModeNameText.h"

#include "config/GameConfig.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace {
const bool kRegistered =
    engine::ComponentType<ModeNameText>("ModeNameText").Field("gameMode", &ModeNameText::gameMode).Register();

constexpr const char* kDefaultTurnBaseName = "Challenges";
constexpr const char* kDefaultTimeChaseName = "Monster Run";
}  // namespace

std::string ModeNameText::ModeName(GameMode mode) {
  const bool turnBase = mode == GameMode::TurnBase;
  GameConfig* config = GameConfig::Instance();
  std::string name;
  // Every mode other than TurnBase gets the chase name, so callers should pass only the two extra
  // modes.
  if (config) name = turnBase ? config->turnBaseModeName : config->timeChaseModeName;
  // A blank label would leave the button unnamed; the in-app defaults stand in.
  if (name.empty()) name = turnBase ? kDefaultTurnBaseName : kDefaultTimeChaseName;
  return name;
}

void ModeNameText::OnEnable() {
  // The lookup is repeated only while the cached reference is empty.
  if (!text_.Get()) text_ = GetComponent<engine::Text>();
  if (engine::Text* text = text_.Get()) text->SetText(ModeName(gameMode));
}
