#pragma once
// The sound library's stream groups and the settings each group is created with.
#include <string>

namespace Lumaroo::Audio {

enum class StreamGroup { FX = 0, VOICE = 1, MUSIC = 2 };

struct AudioGroupSettings {
  bool isMusicLike = false;
  bool isSoloGroup = false;  // one sound at a time: starting one releases the group
  float volume_multiplier = 1;

  // "FX", "VOICE", "MUSIC" for 0, 1, 2, else "Id " + index.
  static std::string GetDefaultNameGroup(int index);
};

}  // namespace Lumaroo::Audio
