/*
 * Copies the configured size into the main camera once, in Start(), so setting isOverride
 * afterwards changes nothing.
 */
#include "props/CameraController.h"

#include "config/GameConfig.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Camera.h"

namespace {
const bool kRegistered = engine::ComponentType<CameraController>("CameraController")
                             .Field("isOverride", &CameraController::isOverride)
                             .Field("applyNewSizeForIphoneX", &CameraController::applyNewSizeForIphoneX)
                             .Register();
}  // namespace

void CameraController::Start() {
  if (isOverride) return;
  engine::Camera* camera = engine::Camera::Main();
  GameConfig* config = GameConfig::Instance();
  // Without a main camera or a configuration the size stays as it was, and the level still starts.
  if (camera && config) camera->orthographicSize = config->cameraSize;
}
