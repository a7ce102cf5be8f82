#pragma once
// Thrown by SoundSynth for a recipe it cannot render. The message names the file and the key
// ("sounds/coin.json: layers[1].wave: ..."); AudioClip::Load logs it and yields an empty clip.
#include <stdexcept>
#include <string>

namespace engine {

class SoundRecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
