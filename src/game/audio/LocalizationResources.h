#pragma once
// The clip catalogue read from the content's sounds folder: every clip at its top level when
// created, and a language's clips from "MultiLanguage/<language>/" when that language loads.
#include <map>
#include <string>

#include "audio/LocalizationStorage.h"

namespace Lumaroo::Audio {

class LocalizationResources : public LocalizationStorage {
 public:
  LocalizationResources();

  void InitLanguage() override;
  void InitLanguage(Languages::Language lang) override;

 private:
  // Every clip (recipe, WAV or OGG) directly in `folder` under the sounds folder, by file name.
  void LoadFolder(const std::string& folder, std::map<std::string, engine::AudioClip>& into);
};

}  // namespace Lumaroo::Audio
