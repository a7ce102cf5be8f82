/*
 * Answers clip requests by name from a single storage object that start-up code installs through
 * the static-awake list. A lookup tries the loaded language first and the common clips second, and
 * a miss in both is logged and gives an empty clip.
 */
#include "audio/LocalizationManager.h"

#include "audio/AwakeStaticAttribute.h"
#include "audio/LocalizationResources.h"
#include "platform/engine/Log.h"

namespace Lumaroo::Audio {
namespace {
// The constant exists for its initializer, which records StaticAwake before the game starts.
const bool kAwake = AwakeStaticAttribute::Mark(&LocalizationManager::StaticAwake);
}

void LocalizationManager::Initialize(std::unique_ptr<LocalizationStorage> s, Languages::Language target) {
  // Replaces and destroys any earlier storage, along with its clip maps.
  storage = std::move(s);
  if (target == Languages::Language::None)
    storage->InitLanguage();
  else
    storage->InitLanguage(target);
}

void LocalizationManager::StaticAwake() { Initialize(std::make_unique<LocalizationResources>()); }

engine::AudioClip LocalizationManager::GetSound(const std::string& name) {
  if (!storage) {
    engine::Log::Error("LocalizationManager: storage is not initialized!");
    return {};
  }
  engine::AudioClip clip;
  if (storage->TryGetSoundLang(name, clip) || storage->TryGetSoundNonLang(name, clip)) return clip;
  engine::Log::Error("LocalizationManager: Sound [{}] not found!", name);
  return {};
}

}  // namespace Lumaroo::Audio
