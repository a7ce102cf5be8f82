/*
 * Fills the two clip maps from folders on disk. The common clips are read once in the constructor,
 * and a language's clips are read when it is chosen, replacing those of the language before. Both
 * go through the same folder scan, which gathers file names first and then loads each clip by its
 * name without extension.
 */
#include "audio/LocalizationResources.h"

#include <filesystem>
#include <set>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Lumaroo::Audio {
namespace {
std::string SoundsFolder() {
  engine::Engine* e = engine::Engine::TryCurrent();
  return (e ? e->ContentRoot() : std::string("content")) + "/sounds/";
}
}  // namespace

LocalizationResources::LocalizationResources() { LoadFolder("", nonlanguage_sounds); }

void LocalizationResources::LoadFolder(const std::string& folder,
                                       std::map<std::string, engine::AudioClip>& into) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir = SoundsFolder() + folder;
  // Sorted, so which of two clips differing only in case is refused does not depend on the disk.
  std::set<std::string> names;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception, so a missing language folder just yields no clips.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".json" || ext == ".wav" || ext == ".ogg"))
      names.insert(entry.path().stem().string());
  }
  // Capitals sort before small letters, so of "Tap" and "tap" the first is kept. Files such as
  // tap.wav and tap.ogg share one entry in the set and are loaded once.
  for (const std::string& name : names) AddSound(engine::AudioClip::Load(folder + name), into);
}

void LocalizationResources::InitLanguage() { InitLanguage(Languages::DetectLanguage(true)); }

void LocalizationResources::InitLanguage(Languages::Language lang) {
  if (lang == loaded_lang) return;
  // Leaves before anything is cleared, so the language loaded earlier stays usable.
  if (!Languages::IsAvailable(lang)) {
    engine::Log::Info("LocalizationManager: Language are not available for project {}",
                      Languages::Name(lang));
    return;
  }
  // Must precede the loading: AddSound refuses keys already present, so old clips would block the
  // new language's clips of the same name.
  language_sounds.clear();
#ifndef NDEBUG
  engine::Log::Info("LocalizationManager: Initialization localization resources for {}",
                    Languages::Name(lang));
#endif
  LoadFolder("MultiLanguage/" + Languages::Name(lang) + "/", language_sounds);
  SetReadyLanguage(lang);
}

}  // namespace Lumaroo::Audio
