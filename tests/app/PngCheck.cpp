// png_check: verifies that a screenshot has the expected size and shows a real picture, not a
// blank or nearly flat frame. Used by the smoke tests after a headless run of the game.
//   png_check <file.png> <width> <height> [minColours=300] [maxShare=0.8]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace {

int Fail(const std::string& file, const std::string& why) {
  std::fprintf(stderr, "png_check %s: %s\n", file.c_str(), why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: png_check <file.png> <width> <height> [minColours] [maxShare]\n");
    return 2;
  }
  const std::string file = argv[1];
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  const size_t minColours = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 300;
  const double maxShare = argc > 5 ? std::atof(argv[5]) : 0.8;

  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return Fail(file, std::string("cannot load: ") + IMG_GetError());
  // One known layout so every pixel reads as a single 32-bit value.
  SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!img) return Fail(file, std::string("cannot convert: ") + SDL_GetError());
  if (img->w != width || img->h != height) {
    std::string got = std::to_string(img->w) + "x" + std::to_string(img->h);
    SDL_FreeSurface(img);
    return Fail(file, "size " + got + ", expected " + std::to_string(width) + "x" + std::to_string(height));
  }

  std::unordered_map<uint32_t, size_t> counts;
  for (int y = 0; y < img->h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(img->pixels) + y * img->pitch);
    for (int x = 0; x < img->w; ++x) ++counts[row[x]];
  }
  SDL_FreeSurface(img);

  uint32_t top = 0;
  size_t topCount = 0;
  for (auto [colour, n] : counts)
    if (n > topCount) top = colour, topCount = n;
  const double share = double(topCount) / (double(width) * height);
  std::printf("png_check %s: %dx%d, %zu colours, most common #%08X on %.1f%% of the pixels\n", file.c_str(),
              width, height, counts.size(), top, share * 100);
  if (counts.size() < minColours)
    return Fail(file, "only " + std::to_string(counts.size()) + " colours (at least " +
                          std::to_string(minColours) + " expected)");
  if (share > maxShare)
    return Fail(file, "one colour covers " + std::to_string(share * 100) + "% of the picture");
  return 0;
}
