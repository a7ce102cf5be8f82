/*
 * Drives a locked building button: Awake connects the button's click to Wiggle, and OnEnable
 * rebuilds the progress label from CityFeature.
 */
#include "city/BuildingComingSoon.h"

#include <fmt/format.h>

#include "city/CityFeature.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
const bool kRegistered = engine::ComponentType<BuildingComingSoon>("BuildingComingSoon")
                             .Field("wiigle", &BuildingComingSoon::wiigle)
                             .Field("tipText", &BuildingComingSoon::tipText)
                             .Field("levelActivation", &BuildingComingSoon::levelActivation)
                             .Register();
using Tessel::CityBuildingModule::CityFeature;
}  // namespace

void BuildingComingSoon::Awake() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, &BuildingComingSoon::Wiggle);
}

void BuildingComingSoon::OnEnable() {
  // Overwrites whatever value the levelActivation field was loaded with. The label is built only
  // here, so levels passed while the object stays enabled show after the next enable.
  levelActivation = CityFeature::UnlockLevel();
  if (engine::Text* text = tipText.Get())
    text->SetText(fmt::format("{0}/{1} lvl", CityFeature::PassedLevels(), levelActivation));
}

void BuildingComingSoon::Wiggle() {
  if (wiggle_.IsActive()) return;
  // Without an assigned target the component shakes its own object.
  engine::GameObject* target = wiigle.Get() ? wiigle.Get() : gameObject();
  wiggle_ = engine::Tweens::ShakeRotation(target->transform(), 1.f, 12.f, 6, true);
}
