#pragma once
// Owns the window (or the headless software target), gathers SDL events each frame and draws
// the frame: every enabled camera by depth with its sorted world renderers, then the screen
// overlays (UI), then cameras marked drawAfterOverlays. Created by the app through
// Engine::System<RenderSystem>() and Init; tests use headless mode and read pixels back.
//
// Draw order of one frame:
//   1. cameras with drawAfterOverlays == false, by (depth, creation); each clears its area if
//      clearFlags is SolidColor, then draws its renderers and camera overlays sorted by
//      (sorting layer order, sortingOrder, z far to near, creation/registration);
//   2. screen overlays by (order, registration);
//   3. cameras with drawAfterOverlays == true, as in 1.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Camera;
class Painter;
class Renderer;
class TextCache;

struct RenderOptions {
  bool headless = true;
  int width = 540;  // game area (and initial window) in pixels
  int height = 960;
  std::string title = "Pinpath";
  // Windowed: draw the first frame in software while the accelerated renderer is not yet open.
  bool softwareFirstFrame = true;
};

class RenderSystem : public FrameSystem {
 public:
  using OverlayFn = std::function<void(Painter&)>;

  RenderSystem();
  ~RenderSystem() override;

  // Opens the window or the offscreen target; false (logged) when SDL refuses.
  bool Init(const RenderOptions& options);
  bool IsReady() const { return renderer_ != nullptr; }
  bool IsHeadless() const { return options_.headless; }
  // Skips drawing (fast headless runs); events are still gathered.
  void SetDrawing(bool on) { drawing_ = on; }
  bool IsDrawing() const { return drawing_; }
  // Seconds the last Render spent drawing and presenting (0 when it did not draw).
  double LastDrawSeconds() const { return drawSeconds_; }
  double LastPresentSeconds() const { return presentSeconds_; }
  // Presenting waits for the display's refresh (the app then needs no pacing of its own).
  bool HasVsync() const { return vsync_; }
  // The window's first frame was drawn in software and the accelerated renderer is yet to come.
  bool IsSoftwareFirstFrame() const { return softwareFirst_; }

  // Before input: events read first.
  int Order() const override { return -100; }
  void BeginFrame() override;
  void Render() override;

  // Gathers pending SDL events into FrameEvents(); window close requests the engine to quit.
  void PollEvents();
  const std::vector<SDL_Event>& FrameEvents() const { return events_; }

  // Screen overlays painted in screen pixels (origin bottom-left, y up); returns a token.
  int AddOverlay(OverlayFn fn, int order = 0);
  // Painted inside `camera`'s pass, sorted among its renderers as if on that sorting layer/order;
  // the painter is in screen pixels.
  int AddCameraOverlay(Camera* camera, OverlayFn fn, const std::string& sortingLayer, int sortingOrder);
  void RemoveOverlay(int token);

  // The game area in output pixels and its size (the screen of Camera and input).
  SDL_Rect GameArea() const { return area_; }
  Vec2 ScreenSize() const { return {float(area_.w), float(area_.h)}; }
  // Window coordinates (mouse events) -> screen point (bottom-left, y up).
  Vec2 WindowToScreen(Vec2 window) const;
  // F11: desktop full screen (or, without a window manager, a window covering the display).
  void ToggleFullscreen();
  bool IsFullscreen() const { return fullscreen_; }
  // The window's icon (copied by SDL); nothing headless.
  void SetWindowIcon(SDL_Surface* icon);

  // Draws one frame now (Render calls it); tests may call it directly.
  void DrawFrame();
  // PNG of the last frame; false (logged) on failure.
  bool SaveScreenshot(const std::string& path);
  // Pixel of the last headless frame at a screen point; transparent black outside or windowed.
  Color ReadPixel(Vec2 screen) const;
  SDL_Surface* Surface() const { return surface_; }
  SDL_Renderer* Sdl() const { return renderer_; }
  // Renderers drawn in the last frame (culled and masked ones excluded).
  int LastDrawCount() const { return lastDrawCount_; }

 private:
  struct Overlay {
    int token;
    OverlayFn fn;
    int order;
    Ref<Camera> camera;  // null: screen overlay
    int layerOrder = 0;
  };
  void DrawCamera(Camera& camera, Painter& painter);
  void UpdateArea();
  void Shutdown();
  SDL_Renderer* CreateWindowRenderer();
  void TakeOverFromSoftware();
  void SetBackground(bool background);

  RenderOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<TextCache> text_;
  SDL_Rect area_{0, 0, 540, 960};
  std::vector<SDL_Event> events_;
  std::vector<Overlay> overlays_;
  int nextToken_ = 1;
  bool drawing_ = true;
  bool vsync_ = false;
  double drawSeconds_ = 0;
  double presentSeconds_ = 0;
  bool fullscreen_ = false;
  bool selfFullscreen_ = false;    // full screen done by sizing the window ourselves
  SDL_Rect windowed_{0, 0, 0, 0};  // where the window was before that
  bool sdlVideo_ = false;
  bool sdlEvents_ = false;
  bool background_ = false;  // minimised or sent to the background: the game is paused
  bool drewFrame_ = false;
  bool softwareFirst_ = false;
  SDL_Surface* icon_ = nullptr;  // kept to set again on a re-created window
  int lastDrawCount_ = 0;
};

}  // namespace engine
