/*
 * Names a group from its index, with a numbered fallback, so 7 gives "Id 7".
 */
#include "audio/AudioGroupSettings.h"

namespace Lumaroo::Audio {

std::string AudioGroupSettings::GetDefaultNameGroup(int index) {
  switch (index) {
    case 0:
      return "FX";
    case 1:
      return "VOICE";
    case 2:
      return "MUSIC";
    default:
      return "Id " + std::to_string(index);
  }
}

}  // namespace Lumaroo::Audio
