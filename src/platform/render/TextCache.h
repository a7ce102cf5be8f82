#pragma once
// Fonts (DejaVu Sans / Sans Bold from the system) and rendered text textures for one SDL
// renderer. Textures hold white glyphs (and a separate white outline) keyed by font, pixel size,
// outline and text, so any colour or fade reuses them through colour modulation. Least recently
// used entries are dropped past a budget.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class TextCache {
 public:
  struct Entry {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;  // null without an outline
    int width = 0, height = 0;       // of the fill texture, pixels
    int outlinePx = 0;
    uint64_t lastUse = 0;
  };

  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Pixel sizes are quantised so animated scales reuse textures; draw at the ratio.
  static int QuantizeSize(float pixels);
  // Null when the font cannot be opened (logged once).
  TTF_Font* Font(bool bold, int pixelSize);
  // Texture of one span, or null for empty text / no font.
  const Entry* Get(bool bold, int pixelSize, int outlinePx, std::string_view text);
  // Pixel width of a span at the size.
  int MeasureWidth(bool bold, int pixelSize, std::string_view text);
  int LineSkip(bool bold, int pixelSize);
  int Ascent(bool bold, int pixelSize);
  size_t Size() const { return entries_.size(); }
  void NextFrame() { ++frame_; }
  // Another renderer takes over: the textures of the old one are dropped, the fonts kept.
  void SetRenderer(SDL_Renderer* renderer);
  void SetBudget(size_t entries) { budget_ = entries; }

  static std::string FontPath(bool bold);

 private:
  void Evict();
  void DropTextures();

  SDL_Renderer* renderer_;
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;
  std::map<std::tuple<bool, int, int>, TTF_Font*> outlineFonts_;
  std::unordered_map<std::string, Entry> entries_;
  uint64_t frame_ = 0;
  size_t budget_ = 1500;
  bool warned_ = false;
};

}  // namespace engine
