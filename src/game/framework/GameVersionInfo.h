#pragma once
// The build's version texts as the start-up scene sets them; the home screen's credits line
// reads the static copies. A static that is still empty takes the component's value at Start.
#include <string>

#include "platform/engine/Component.h"

namespace Orvane::Common {

class GameVersionInfo : public engine::Component {
 public:
  std::string BuildVersion;
  std::string BuildNumber;
  std::string BuildTime;

  static inline std::string BUILD_VERSION;
  static inline std::string BUILD_NUMBER;
  static inline std::string BUILD_TIME;

  void Start() override;
};

}  // namespace Orvane::Common
