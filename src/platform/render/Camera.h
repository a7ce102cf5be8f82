#pragma once
// An orthographic 2D camera: the view centred on its object's position, `orthographicSize`
// world units from centre to top edge, the screen's aspect across. The render system draws every
// enabled camera by depth; input and game code convert between screen pixels and world units here.
// Screen points are pixels of the letterboxed game area, origin bottom-left, y up.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

enum class CameraClearFlags { SolidColor = 0, Nothing = 1 };

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  float orthographicSize = 5;  // half height, world units
  Color backgroundColor;       // theme role "cameraBackground"
  float depth = 0;             // lower draws first
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  int cullingMask = -1;  // bit per object layer
  // Drawn after the screen overlays (effects in front of the UI); still ordered by depth.
  bool drawAfterOverlays = false;

  // The enabled camera tagged "MainCamera", else the first enabled one created; null if none.
  static Camera* Main();
  // Enabled cameras by depth (creation order on ties).
  static std::vector<Camera*> AllEnabled();

  // Size of the screen in pixels (the render system's game area, else the engine's options).
  static Vec2 ScreenSize();
  float Aspect() const;  // width / height of the screen

  // World point (z dropped) for a screen point; z of the result is 0.
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  // Screen point of a world point; z of the result is the distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // Viewport: (0,0) bottom-left to (1,1) top-right of the view.
  Vec3 ViewportToWorldPoint(Vec2 viewport) const;
  Vec2 WorldToViewportPoint(Vec3 world) const;
  // The visible world rectangle.
  Rect WorldRect() const;
  // World units -> screen pixels (y up), and screen -> world.
  Affine2 WorldToScreen() const;
  Affine2 ScreenToWorld() const { return WorldToScreen().Inverse(); }
  bool Sees(int layer) const { return (cullingMask >> layer) & 1; }
  uint64_t CreationIndex() const { return creation_; }

 private:
  uint64_t creation_;
};

}  // namespace engine
