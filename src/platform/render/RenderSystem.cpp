/*
 * Keeps one SDL renderer, over a window or an offscreen surface, and paints the engine's renderers
 * and overlays on it. Init builds the target; BeginFrame swaps a software renderer for the
 * window's lasting one when due, then gathers events; Render times DrawFrame apart from the
 * present. Cameras and overlays share one Painter per frame and are placed through area_, the
 * letterboxed game rectangle that UpdateArea refreshes after a swap, a resize or a full-screen
 * toggle. Textures belong to a renderer, so the text cache lets go of them before that renderer is
 * destroyed.
 */
#include "platform/render/RenderSystem.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/ColorPalette.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/TextCache.h"

namespace engine {
namespace {
SDL_Color ToSdl(Color c) {
  auto u8 = [](float v) { return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255.f)); };
  return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}
}  // namespace

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() { Shutdown(); }

bool RenderSystem::Init(const RenderOptions& options) {
  // Releases whatever an earlier Init left, so a second call replaces the target instead of
  // leaking it.
  Shutdown();
  options_ = options;
  if (options_.width <= 0 || options_.height <= 0) {
    Log::Error("render target size {}x{} is not valid", options_.width, options_.height);
    return false;
  }
  if (options_.headless) {
    // Events only: tests push SDL events without any video driver.
    sdlEvents_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    // The software renderer draws straight into this surface's memory, so ReadPixel and
    // SaveScreenshot need no read-back from it.
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error("SDL video init failed: {}", SDL_GetError());
      return false;
    }
    // Set before the window is made, so that Shutdown still gives the subsystem back if a later
    // step fails.
    sdlVideo_ = true;
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options_.width, options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) {
      // Opening the GPU driver and its context takes about 100 ms: the first frame is drawn in
      // software so the window shows the loading screen at once, and the accelerated renderer
      // takes over before the second. A renderer the user chose (SDL_RENDER_DRIVER) is used as is.
      softwareFirst_ = options_.softwareFirstFrame && !SDL_GetHint(SDL_HINT_RENDER_DRIVER);
      if (softwareFirst_) {
        // Without this the window surface itself would be backed by an accelerated renderer.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        // If the software renderer could not be made, the flag drops, the ordinary window renderer
        // is opened below and no swap happens later.
        softwareFirst_ = renderer_ != nullptr;
      }
      if (!renderer_) renderer_ = CreateWindowRenderer();
    }
  }
  if (!renderer_) {
    // Logged before Shutdown, whose SDL calls could overwrite the error text.
    Log::Error("render target could not be created: {}", SDL_GetError());
    Shutdown();
    return false;
  }
  // A new SDL renderer starts with blending off for fills and lines, which would ignore their
  // alpha. The mode belongs to the renderer, so the swap has to set it again.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  text_ = std::make_unique<TextCache>(renderer_);
  if (Engine* e = Engine::TryCurrent()) SortingLayers::LoadFromTheme(e->ContentRoot() + "/theme.json");
  UpdateArea();
  return true;
}

SDL_Renderer* RenderSystem::CreateWindowRenderer() {
  SDL_Renderer* r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  SDL_RendererInfo info{};
  // Taken from the flags the renderer reports, not from those requested: a driver may refuse
  // vsync, and the software fallback does not ask for it.
  vsync_ = r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  if (r) Log::Info("Renderer: {}{} on {}", info.name, vsync_ ? ", vsync" : "", SDL_GetCurrentVideoDriver());
  return r;
}

// The order matters: the flag goes first so the swap is tried once, the text cache lets go while
// the old renderer still lives, and that renderer is destroyed before the next is made because SDL
// allows one per window.
void RenderSystem::TakeOverFromSoftware() {
  softwareFirst_ = false;
  text_->SetRenderer(nullptr);  // its textures go with the old renderer
  SDL_DestroyRenderer(renderer_);
  // A window made without OpenGL is re-created for it by SDL, losing its icon.
  renderer_ = CreateWindowRenderer();
  if (!renderer_) {
    Log::Error("the accelerated renderer could not replace the first frame's: {}", SDL_GetError());
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  text_->SetRenderer(renderer_);
  if (icon_) SDL_SetWindowIcon(window_, icon_);
  UpdateArea();
}

// Copes with a half-built target and with repeated calls, as each handle is tested and then
// nulled. Dependants go first: textures, then the renderer, then the surface or window it draws
// to, and the subsystems last.
void RenderSystem::Shutdown() {
  if (icon_) SDL_FreeSurface(icon_);
  icon_ = nullptr;
  softwareFirst_ = false;
  text_.reset();  // textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  surface_ = nullptr;
  window_ = nullptr;
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (sdlEvents_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  sdlVideo_ = sdlEvents_ = false;
}

void RenderSystem::UpdateArea() {
  // The configured size stands in for the output size when there is no renderer to ask.
  int w = options_.width, h = options_.height;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  area_ = Letterbox::Fit(w, h, options_.width, options_.height);
}

void RenderSystem::BeginFrame() {
  // Waits until the software picture has been drawn, and runs before polling so that window events
  // raised by the swap are gathered in the same frame.
  if (softwareFirst_ && drewFrame_) TakeOverFromSoftware();
  PollEvents();
}

void RenderSystem::PollEvents() {
  // Emptied even when no subsystem runs, so input from an earlier frame is not seen twice.
  events_.clear();
  if (!sdlEvents_ && !sdlVideo_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    events_.push_back(e);
    if (e.type == SDL_QUIT) {
      if (Engine* en = Engine::TryCurrent()) en->RequestQuit();
    } else if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        if (Engine* en = Engine::TryCurrent()) en->RequestQuit();
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                 e.window.event == SDL_WINDOWEVENT_RESIZED) {
        // An outside resize arrives as both events, so the area is computed twice with the same
        // result.
        UpdateArea();
      } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        SetBackground(true);
      } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
        SetBackground(false);
      }
    } else if (e.type == SDL_APP_DIDENTERBACKGROUND) {
      SetBackground(true);
    } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
      SetBackground(false);
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
      // A held key repeats its event; without the repeat test a long press would flip back and
      // forth.
      ToggleFullscreen();
    }
  }
}

// A minimised window (or a phone app sent to the background) is the game's pause; the pause and
// the resume are each announced once, however many window events come in between.
void RenderSystem::SetBackground(bool background) {
  if (background == background_) return;
  background_ = background;
  if (Engine* en = Engine::TryCurrent()) en->SendApplicationPause(background);
}

void RenderSystem::ToggleFullscreen() {
  if (!window_) return;
  fullscreen_ = !fullscreen_;
  if (fullscreen_) {
    // Desktop full screen is a request to the window manager. A plain X server has none: SDL
    // then believes the window covers the display while it keeps its size, and only a corner of
    // the picture shows. Such a window (no frame reported) is made to cover the display itself.
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    // The widths stay 0 if SDL cannot read them, so that also counts as frameless. A frame of 30,
    // 1, 1 and 1 sums to 33 and takes the desktop route.
    selfFullscreen_ = top + left + bottom + right == 0;
    if (selfFullscreen_) {
      // Saved before the window is changed, since leaving full screen restores from these values.
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
      SDL_Rect display{0, 0, options_.width, options_.height};
      // A failed display index of -1 becomes 0, the first display.
      SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display);
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    } else {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
  } else if (selfFullscreen_) {
    // selfFullscreen_ is written only on entry, so leaving undoes the same route that was taken
    // in.
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
  }
  // The size events that follow recompute the area from the drawable size again.
  UpdateArea();
}

void RenderSystem::SetWindowIcon(SDL_Surface* icon) {
  if (!window_ || !icon) return;
  SDL_SetWindowIcon(window_, icon);
  if (icon_) SDL_FreeSurface(icon_);
  // A private copy, as the caller keeps its own surface and may free it before the swap needs the
  // icon again.
  icon_ = SDL_DuplicateSurface(icon);
}

Vec2 RenderSystem::WindowToScreen(Vec2 p) const {
  if (window_ && renderer_) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // Mouse positions are in window units but area_ is in output pixels: with a 540-wide window
    // over 1080 pixels, x = 100 becomes 200.
    if (ww > 0 && wh > 0) p = {p.x * ow / ww, p.y * oh / wh};  // high-DPI outputs
  }
  return Letterbox::OutputToScreen(p, area_);
}

// Tokens count up and are not reused, so an old token cannot remove a newer overlay. The null
// camera puts the entry in the screen pass.
int RenderSystem::AddOverlay(OverlayFn fn, int order) {
  overlays_.push_back({nextToken_, std::move(fn), order, nullptr});
  return nextToken_++;
}

int RenderSystem::AddCameraOverlay(Camera* camera, OverlayFn fn, const std::string& sortingLayer,
                                   int sortingOrder) {
  // The layer's order is looked up once, here, so the sorting layers should be loaded before this
  // call.
  overlays_.push_back({nextToken_, std::move(fn), sortingOrder, camera, SortingLayers::Order(sortingLayer)});
  return nextToken_++;
}

void RenderSystem::RemoveOverlay(int token) {
  std::erase_if(overlays_, [&](const Overlay& o) { return o.token == token; });
}

void RenderSystem::Render() {
  // Zeroed before the early return, so a skipped frame does not report the previous frame's times.
  drawSeconds_ = presentSeconds_ = 0;
  if (!drawing_ || !renderer_) return;
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  DrawFrame();
  const auto t1 = Clock::now();
  // With vsync this call can block until the display refreshes, hence its separate timing.
  if (window_) SDL_RenderPresent(renderer_);
  drawSeconds_ = std::chrono::duration<double>(t1 - t0).count();
  presentSeconds_ = std::chrono::duration<double>(Clock::now() - t1).count();
}

namespace {
// One entry in a camera's sorted list. Either `renderer` or `overlay` is set and the other is
// null.
struct DrawItem {
  int layer;
  int order;
  float z;
  uint64_t seq;
  Renderer* renderer;  // or overlay
  const std::function<void(Painter&)>* overlay;
};
}  // namespace

void RenderSystem::DrawCamera(Camera& cam, Painter& painter) {
  // The fill below goes to SDL directly, so anything the painter still holds must go out first or
  // it would land on top of the cleared area.
  painter.Flush();
  painter.PushClipPixels(area_);
  if (cam.clearFlags == CameraClearFlags::SolidColor) {
    SDL_Color c = ToSdl(cam.backgroundColor);
    // With blending off the background replaces the old pixels, alpha included; otherwise a
    // half-transparent colour would let an earlier camera show through.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &area_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  // Flips y, as the screen's origin is bottom-left and the output's is top-left. With area_ at y =
  // 60 and 960 high, screen y 0 maps to 1020 and screen y 960 to 60.
  Affine2 screenToPixels{1, 0, 0, -1, float(area_.x), float(area_.y + area_.h)};
  Affine2 worldToPixels = screenToPixels * cam.WorldToScreen();

  // Kept between frames so a frame allocates nothing for its sorting.
  static std::vector<DrawItem> items;
  // One list serves the cameras in turn, so a Draw must not start another frame from inside this
  // loop.
  items.clear();
  items.reserve(Renderer::All().size());
  for (Renderer* r : Renderer::All()) {
    if (r->IsDestroyPending() || !r->IsActiveAndEnabled() || !cam.Sees(r->gameObject()->Layer())) continue;
    items.push_back({r->SortingLayerIndex(), r->sortingOrder, r->transform()->Position().z,
                     r->CreationIndex(), r, nullptr});
  }
  // Camera overlays sort at z 0. Adding 2^62 to the token puts them after renderers of equal
  // layer, order and z, whose creation numbers count up from 1.
  for (auto& o : overlays_)
    if (!o.camera.Id().IsNull() && o.camera.Get() == &cam)
      items.push_back({o.layerOrder, o.order, 0.f, (uint64_t(1) << 62) + uint64_t(o.token), nullptr, &o.fn});
  // Far (larger z) first, as an orthographic camera looking down +z sees them.
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    // A key counts only when those before it tie: layer 1 with order 0 draws after layer 0 with
    // order 99. The unique seq settles the rest, so an unstable sort still gives the same order
    // each frame.
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.seq < b.seq;
  });

  for (const DrawItem& it : items) {
    try {
      if (it.overlay) {
        painter.ResetTransform(screenToPixels);
        (*it.overlay)(painter);
        continue;
      }
      Renderer* r = it.renderer;
      painter.ResetTransform(worldToPixels);
      SpriteMask* m = r->ActiveMaskOwner();
      if (m) {
        // Leaves before the clip is pushed, so the push and the pop below stay paired.
        if (!m->IsActiveAndEnabled()) continue;
        painter.PushClipRect(m->WorldRect());
      }
      // World-space renderers hand over world coordinates, which the object's own transform would
      // move a second time.
      if (!r->DrawsInWorldSpace()) painter.PushTransform(r->transform()->LocalToWorld());
      r->Draw(painter);
      // Resets the feather a Draw may have changed, so the next item does not inherit it.
      painter.SetFeather(1.f);
      if (m) painter.PopClip();
      ++lastDrawCount_;
    } catch (const std::exception& e) {
      Log::Error("Exception while drawing: {}", e.what());
    }
  }
  painter.PopClip();
}

void RenderSystem::DrawFrame() {
  if (!renderer_) return;
  lastDrawCount_ = 0;
  text_->NextFrame();
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Clears the whole output, so what lies outside area_ keeps this colour as the bars.
  SDL_Color bars = ToSdl(ColorPalette::Find("letterbox").value_or(Color::Black()));
  SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
  SDL_RenderClear(renderer_);
  {
    Painter painter(renderer_, text_.get());
    std::vector<Camera*> cams = Camera::AllEnabled();
    for (Camera* c : cams)
      if (!c->drawAfterOverlays) DrawCamera(*c, painter);
    // Holds pointers into overlays_, so an overlay function must not add or remove overlays while
    // it paints.
    std::vector<const Overlay*> screen;
    for (auto& o : overlays_)
      if (o.camera.Id().IsNull()) screen.push_back(&o);
    std::stable_sort(screen.begin(), screen.end(),
                     [](const Overlay* a, const Overlay* b) { return a->order < b->order; });
    Affine2 screenToPixels{1, 0, 0, -1, float(area_.x), float(area_.y + area_.h)};
    painter.PushClipPixels(area_);
    for (const Overlay* o : screen) {
      painter.ResetTransform(screenToPixels);
      Engine::Guard("screen overlay", [&] { o->fn(painter); });
    }
    painter.PopClip();
    for (Camera* c : cams)
      if (c->drawAfterOverlays) DrawCamera(*c, painter);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // SDL batches draw commands and the headless target is not presented, so this makes the surface
  // hold the finished frame before it is read.
  SDL_RenderFlush(renderer_);
  drewFrame_ = true;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
  if (!renderer_) {
    Log::Error("screenshot {}: the renderer is not initialised", path);
    return false;
  }
  if (surface_) {
    // The surface keeps its pixels between frames, so drawing is needed only if nothing has been
    // drawn yet.
    if (!drewFrame_) DrawFrame();
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
      Log::Error("screenshot {} failed: {}", path, IMG_GetError());
      return false;
    }
    return true;
  }
  // The back buffer is undefined after present: draw the same state again and read it.
  DrawFrame();
  // Sized to area_, so a windowed screenshot leaves out the letterbox bars.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, area_.w, area_.h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = s &&
            SDL_RenderReadPixels(renderer_, &area_, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("screenshot {} failed: {}", path, SDL_GetError());
  if (s) SDL_FreeSurface(s);
  return ok;
}

Color RenderSystem::ReadPixel(Vec2 screen) const {
  if (!surface_) return Color::Clear();
  Vec2 o = Letterbox::ScreenToOutput(screen, area_);
  // Floor, not a plain cast: -0.3 becomes -1 and is rejected below, where a cast would give 0 and
  // read the edge pixel.
  int x = int(std::floor(o.x)), y = int(std::floor(o.y));
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
  // Pitch is the row length in bytes and may include padding, so the row is found in bytes before
  // pixels are indexed.
  auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  Uint32 px = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(px, surface_->format, &r, &g, &b, &a);
  return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

}  // namespace engine
