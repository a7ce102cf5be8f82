/*
 * Turns text plus weight, pixel size and outline width into SDL textures, opening fonts on demand
 * and keeping both for reuse. Get returns a stored entry or, on a miss, renders surfaces, uploads
 * them to the current renderer and makes room if the budget is reached. Each use stamps the entry
 * with the frame counter, and eviction passes over entries stamped with the current frame, so
 * nothing can be evicted until NextFrame has advanced. The measuring calls share the fonts but
 * create no textures.
 */
#include "platform/render/TextCache.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace engine {

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  if (TTF_Init() != 0) Log::Error("SDL_ttf init failed: {}", TTF_GetError());
}

// Textures belong to the renderer, so it must still exist here. Fonts have to be closed before
// TTF_Quit.
TextCache::~TextCache() {
  DropTextures();
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  for (auto& [key, f] : outlineFonts_)
    if (f) TTF_CloseFont(f);
  TTF_Quit();
}

void TextCache::DropTextures() {
  for (auto& [key, e] : entries_) {
    if (e.fill) SDL_DestroyTexture(e.fill);
    if (e.outline) SDL_DestroyTexture(e.outline);
  }
  entries_.clear();
}

void TextCache::SetRenderer(SDL_Renderer* renderer) {
  DropTextures();
  renderer_ = renderer;
}

std::string TextCache::FontPath(bool bold) {
  return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
              : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// Steps widen with size: 1 up to 32, 2 up to 64, then 4, capped at 256. So 33 becomes 34, 65
// becomes 64 and 66 becomes 68.
int TextCache::QuantizeSize(float px) {
  int p = std::max(1, int(std::lround(px)));
  if (p <= 32) return p;
  if (p <= 64) return (p + 1) / 2 * 2;
  return std::min(256, (p + 2) / 4 * 4);
}

TTF_Font* TextCache::Font(bool bold, int size) {
  auto key = std::make_pair(bold, size);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(FontPath(bold).c_str(), size);
  if (!f && !warned_) {
    warned_ = true;
    Log::Error("font {} could not be opened: {}", FontPath(bold), TTF_GetError());
  }
  // A failed open is stored as null too, so it is not tried again on every call.
  fonts_[key] = f;
  return f;
}

int TextCache::MeasureWidth(bool bold, int size, std::string_view text) {
  TTF_Font* f = Font(bold, size);
  if (!f || text.empty()) return 0;
  int w = 0, h = 0;
  // SDL_ttf needs a terminated string, which a string_view does not promise.
  std::string s(text);
  TTF_SizeUTF8(f, s.c_str(), &w, &h);
  return w;
}

int TextCache::LineSkip(bool bold, int size) {
  TTF_Font* f = Font(bold, size);
  return f ? TTF_FontLineSkip(f) : size;
}

int TextCache::Ascent(bool bold, int size) {
  TTF_Font* f = Font(bold, size);
  return f ? TTF_FontAscent(f) : size;
}

const TextCache::Entry* TextCache::Get(bool bold, int size, int outlinePx, std::string_view text) {
  if (text.empty()) return nullptr;
  // The text goes last, so colons inside it cannot be confused with the separators.
  std::string key = std::to_string(bold) + ':' + std::to_string(size) + ':' + std::to_string(outlinePx) + ':';
  key.append(text);
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUse = frame_;
    return &it->second;
  }
  TTF_Font* f = Font(bold, size);
  if (!f) return nullptr;
  std::string s(text);
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* fill = TTF_RenderUTF8_Blended(f, s.c_str(), white);
  if (!fill) return nullptr;
  Entry e;
  e.outlinePx = outlinePx;
  if (outlinePx > 0) {
    auto okey = std::make_tuple(bold, size, outlinePx);
    // The outline is a setting on the font handle, so outlined fonts are kept apart from those
    // used for fill and measuring.
    TTF_Font*& of = outlineFonts_[okey];
    if (!of) {
      of = TTF_OpenFont(FontPath(bold).c_str(), size);
      if (of) TTF_SetFontOutline(of, outlinePx);
    }
    SDL_Surface* out = of ? TTF_RenderUTF8_Blended(of, s.c_str(), white) : nullptr;
    if (out) {
      // The fill goes on a canvas the outline's size so both quads share one rect.
      SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, out->w, out->h, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
      // Without blending, the blit copies the glyph alpha unchanged onto the transparent canvas.
      SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_NONE);
      // Outlined glyphs reach outlinePx further on each side, so the fill is inset by that much: 2
      // pixels of outline put it at (2, 2).
      SDL_Rect dst{outlinePx, outlinePx, fill->w, fill->h};
      SDL_BlitSurface(fill, nullptr, canvas, &dst);
      SDL_FreeSurface(fill);
      fill = canvas;
      e.outline = SDL_CreateTextureFromSurface(renderer_, out);
      if (e.outline) SDL_SetTextureBlendMode(e.outline, SDL_BLENDMODE_BLEND);
      SDL_FreeSurface(out);
    } else {
      // Records that this fill has no inset, since no outline was rendered.
      e.outlinePx = 0;
    }
  }
  e.width = fill->w;
  e.height = fill->h;
  e.fill = SDL_CreateTextureFromSurface(renderer_, fill);
  SDL_FreeSurface(fill);
  if (!e.fill) {
    if (e.outline) SDL_DestroyTexture(e.outline);
    return nullptr;
  }
  SDL_SetTextureBlendMode(e.fill, SDL_BLENDMODE_BLEND);
  e.lastUse = frame_;
  if (entries_.size() >= budget_) Evict();
  // Map elements keep their address when others are added, so the pointer holds until this entry
  // is evicted or the textures are dropped.
  return &entries_.emplace(std::move(key), e).first->second;
}

void TextCache::Evict() {
  // Drops the least recently used quarter, never what this frame already drew.
  std::vector<std::pair<uint64_t, const std::string*>> order;
  for (auto& [k, e] : entries_)
    if (e.lastUse < frame_) order.push_back({e.lastUse, &k});
  std::sort(order.begin(), order.end());
  // A budget of 1500 drops up to 375 entries, and a tiny budget still drops one. If every entry
  // was used this frame, none go and the cache grows past its budget.
  size_t drop = std::min(order.size(), std::max<size_t>(1, budget_ / 4));
  std::vector<std::string> keys;
  for (size_t i = 0; i < drop; ++i) keys.push_back(*order[i].second);
  for (auto& k : keys) {
    auto it = entries_.find(k);
    if (it->second.fill) SDL_DestroyTexture(it->second.fill);
    if (it->second.outline) SDL_DestroyTexture(it->second.outline);
    entries_.erase(it);
  }
}

}  // namespace engine
