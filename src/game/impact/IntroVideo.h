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
  // What the explanation moved, for PutBack.
  struct Moved {
    engine::Ref<engine::GameObject> exitParent;  // the close button's normal parent
    bool pictureInset = false;
    engine::Vec2 anchorMin{}, anchorMax{}, sizeDelta{}, position{};  // the picture's authored layout
  };

  // Explanation: the start event, the music stopped, the picture inset and the close button on it,
  // the explanation clip.
  Moved StartExplanation() const;
  // The close button back at exitDefaultPos (else under its normal parent), the picture back to
  // its size (and hidden) and the clip stopped.
  void PutBack(const Moved& moved) const;
  void ShowPicture(bool on) const;
};

}  // namespace ZudeDoz::Scripts
