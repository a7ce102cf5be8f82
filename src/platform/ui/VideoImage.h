#pragma once
// The picture of a VideoPlayer stand-in: an animated panel drawn from the player's clip and time
// (a sky that turns from dawn to day, a sapling growing into a tree, a progress line and the
// clip's name), so a "video" is visibly playing and visibly ends when the player raises its end.
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"

namespace engine {

class VideoPlayer;

class VideoImage : public Graphic {
 public:
  Ref<VideoPlayer> player;

  void DrawGraphic(Painter& painter, const Rect& rect, float alpha) override;
  // 0 at the start of the clip, 1 at its end (0 without a player or a length).
  float Progress() const;
};

}  // namespace engine
