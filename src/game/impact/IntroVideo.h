#pragma once
// The feature's introduction video, shared by the tree panel's introduction state and the
// introduction after a win: the first-visit sequence (sound, picture, clip, then the start and
// close buttons), the explanation video (picture inset, close button moved onto it, 40 s) and
// putting everything back.
#include <string>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class VideoImage;
class VideoPlayer;
}  // namespace engine

namespace ZudeDoz::Scripts {

struct IntroVideo {
  static constexpr float EXPLANATION_SECONDS = 40;  // game time
  static constexpr float VIDEO_INSET = 130;         // canvas units from the left and right edges

  engine::Ref<engine::Button> start, exit;
  engine::Ref<engine::VideoPlayer> player;
  engine::Ref<engine::VideoImage> videoTexture;
  engine::Ref<engine::GameObject> exitVideoPos, exitDefaultPos;
  std::string impactClip;

  // First visit: the intro sound; after 1.3 s the picture, the video sound and the clip; after 8 s
  // more the start button; after 2 s more the close button.
  static engine::Coroutine FirstIntro(IntroVideo pieces);
  // Explanation: the start event, the music stopped, the picture inset and the close button on it,
  // the explanation clip. Returns the close button's normal parent for PutBack.
  engine::Ref<engine::GameObject> StartExplanation() const;
  // The close button back under `exitParent` at exitDefaultPos, the picture back to its size
  // (and hidden) and the clip stopped.
  void PutBack(const engine::Ref<engine::GameObject>& exitParent) const;
  void ShowPicture(bool on) const;
};

}  // namespace ZudeDoz::Scripts
