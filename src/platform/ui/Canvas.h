#pragma once
// Root of a UI tree. Its rect is the reference resolution (1080×1920 by default) scaled to the
// screen; children lay out in canvas units with RectTransform. Enabled canvases draw as screen
// overlays, in sorting order (camera-space canvases below overlay ones), over the world.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Camera;
class Graphic;
class Painter;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

// One graphic as the canvas draws and hit-tests it this frame.
struct CanvasEntry {
  Ref<Graphic> graphic;
  Affine2 toCanvas;  // graphic's local units -> canvas units
  bool clipped = false;
  Rect clip;        // canvas units, when clipped
  float alpha = 1;  // product of canvas-group alphas
  bool blocksRaycasts = true;
  bool interactable = true;
};

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  Ref<Camera> worldCamera;
  Vec2 referenceResolution{1080, 1920};

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Canvas units (the rect's centre is 0, 0).
  Rect CanvasRect() const;
  // Screen pixels per canvas unit (matches the height).
  float ScaleFactor() const;
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;
  Affine2 CanvasToScreenMatrix() const;

  // Graphics in draw order (later ones on top).
  std::vector<CanvasEntry> Collect() const;
  void Draw(Painter& painter);
  // Draw order key: camera-space canvases first, then by sorting order, then creation.
  long long DrawKey() const;

  // Enabled canvases on active objects, in draw order.
  static std::vector<Canvas*> AllEnabled();

 private:
  void Register();
  void Unregister();
  int overlayToken_ = 0;
  int registeredOrder_ = 0;
};

}  // namespace engine
