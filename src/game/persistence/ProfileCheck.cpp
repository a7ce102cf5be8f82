/*
 * Tries to load the preference file and the player profile of a data folder and gathers one line
 * for each failure, so a broken preference file does not hide a broken profile.
 */
#include "persistence/ProfileCheck.h"

#include <exception>
#include <optional>

#include "persistence/SaveController.h"
#include "persistence/SaveData.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Prefs.h"

std::vector<std::string> ProfileCheck::Problems(const std::string& dataFolder) {
  std::vector<std::string> problems;
  const std::string prefs = dataFolder + "/" + engine::Prefs::DEFAULT_FILE_NAME;
  if (auto why = engine::Prefs::CheckFile(prefs)) problems.push_back(prefs + ": " + *why);

  const std::string save = dataFolder + "/" + SaveController::SAVE_FILE_NAME;
  if (engine::AtomicFile::Exists(save)) {
    const std::optional<std::string> text = engine::AtomicFile::Read(save);
    // FromJson has two ways to fail: it returns nothing for blank or null text and throws for text
    // it cannot parse.
    try {
      if (!text)
        problems.push_back(save + ": cannot read it");
      else if (!SaveData::FromJson(*text))
        problems.push_back(save + ": holds no profile");
    } catch (const std::exception& e) {
      problems.push_back(save + ": " + e.what());
    }
  }
  return problems;
}
