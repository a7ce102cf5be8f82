#pragma once
// Checks that the files a session leaves in the data folder load again: the preferences and the
// player profile. Used at the end of soak runs (pinpath --monkey), where a broken file is the
// fault to catch.
#include <string>
#include <vector>

class ProfileCheck {
 public:
  // One line per file that would not load; empty when every file present loads. A missing file
  // is fine (nothing was saved yet).
  static std::vector<std::string> Problems(const std::string& dataFolder);
};
