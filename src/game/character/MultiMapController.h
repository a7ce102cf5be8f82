#pragma once
// Moves the character and the camera between the screens of a multi-screen level: reaching one
// of the `switchMapBlock` ways closes the transition, and 1 s later (real time) the character
// and the camera stand at the next screen's start and the transition opens again. When the level
// goes, the camera goes back to where it stood at the start.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
class BlockWay;
class PathFollower;
class Player;

class MultiMapController : public engine::Component {
 public:
  // Seconds (real time) between closing and opening the transition.
  static constexpr float kSwitchDelay = 1.0f;

  engine::Ref<Player> player;
  std::vector<engine::Ref<BlockWay>> switchMapBlock;  // ways that end a screen, in order
  std::vector<engine::Ref<engine::GameObject>> newPosition;
  std::vector<engine::Ref<engine::GameObject>> newCameraPosition;
  engine::Ref<PathFollower> centipedeFollower;
  engine::Ref<engine::GameObject> camera;

  void OnCompleteBlockWay(BlockWay* way);

  void Start() override;
  void OnDestroy() override;

 private:
  void ShowNextScreen();
  bool installed_ = false;
  // Where the camera stood when the level started; the next level starts from there again.
  engine::Vec3 cameraHome_;
  bool cameraMoved_ = false;
};
